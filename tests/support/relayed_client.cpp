#include "relayed_client.h"

#include <QTcpServer>

namespace shop::test {

quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

} // namespace shop::test
