# Reads the C++ qmlcachegen wrote and prints it with each run of plain
# register declarations ("QObject *r2_1;", "double r2_2;") in name order.
# Declarations with an initialiser (the arguments) stay where they are.
use strict;
use warnings;

my @run;
sub order { my ($block, $index) = $_[0] =~ /\br(\d+)_(\d+);\s*$/; return $block * 1000000 + $index; }
sub flush { print sort { order($a) <=> order($b) } @run; @run = (); }
while (my $line = <>) {
    if ($line =~ /^[\w:<>, ]+[ *]r\d+_\d+;\s*$/) {
        push @run, $line;
        next;
    }
    flush();
    print $line;
}
flush();
