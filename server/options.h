#pragma once
// Command line of the demo shop: where it listens, where it keeps its data,
// and the faults it injects for tests.
#include <QString>
#include <QStringList>
#include <optional>

namespace demo {

struct Options {
    quint16 port = SHOP_DEMO_DEFAULT_PORT;
    QString dataFile;          // empty: the default under the user's data directory
    bool reset = false;        // start again from the seed
    int latencyMs = 0;         // added before every API answer
    double failRate = 0;       // share of API answers replaced by 500/502/503
    double malformedRate = 0;  // share of API answers whose JSON is cut short
    double dropRate = 0;       // share of API requests whose connection is closed unanswered
    int force401 = 0;          // the next N API requests answer 401
    quint32 seed = 20240611;   // for the fault dice
    int chatDelayMs = 3000;    // how long the shop takes to answer in the chat
    int scale = 0;             // products of a fresh seed; 0: the seed's own
    QString siteUrl;           // where pages and pictures are said to be; empty: where it listens
    int signInsPerMinute = 30; // sign-ins and registrations per client address; 0: no limit
    bool help = false;
};

struct ParsedOptions {
    std::optional<Options> options; // none when the command line is wrong
    QString error;                   // why it is wrong
};

ParsedOptions parseOptions(const QStringList &arguments); // without the program name
QString helpText();
QString defaultDataFile();

} // namespace demo
