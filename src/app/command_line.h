#pragma once
// The program's command line: what a launch asks for. Options are strict:
// an unknown one is named in a Russian message and the program stops with
// exit code 1; "--help" and "--version" print in Russian and exit with 0.
// Positional arguments are links (the shop's web addresses or the app's own
// scheme, see router/deep_link.h).
#include <QString>
#include <QStringList>

class QCommandLineParser;

namespace shop {

struct CommandLine {
    enum Action { Run, ShowHelp, ShowVersion, Fail };
    Action action = Run;
    QString route;     // the last "--route=" value, unchanged; empty when none was given
    QStringList links; // the positional arguments, in order
    bool newWindow = false;
    QString error; // for Fail: what was wrong, in Russian
};

// `arguments` excludes the program name.
CommandLine parseCommandLine(const QStringList &arguments);

// The Russian help text for "--help" (Qt's own headings are Russian once
// its translations are loaded, see qt_translations.h).
QString commandLineHelp();

// "Магазин <version>", the version being the project's.
QString versionText();

} // namespace shop
