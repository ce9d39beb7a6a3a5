#pragma once
// A process's memory as the kernel accounts it, read from /proc: the
// proportional set size (shared pages split between the processes mapping
// them) and the peak resident set. Figures are in kB; 0 when unreadable.
#include <QByteArray>
#include <QFile>
#include <QString>

namespace bench {

// The number after `key` ("Pss:", "VmHWM:") in /proc/<pid>/<file>.
inline qint64 procField(const QString &pid, const char *file, const QByteArray &key)
{
    QFile f(QStringLiteral("/proc/%1/%2").arg(pid, QLatin1String(file)));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

inline qint64 pssKb(const QString &pid = QStringLiteral("self")) { return procField(pid, "smaps_rollup", "Pss:"); }
// The part of the PSS in anonymous pages (the heap, image and glyph buffers);
// the rest is mapped files (libraries, fonts) and shared memory.
inline qint64 anonPssKb(const QString &pid = QStringLiteral("self")) { return procField(pid, "smaps_rollup", "Pss_Anon:"); }
inline qint64 peakRssKb(const QString &pid = QStringLiteral("self")) { return procField(pid, "status", "VmHWM:"); }

} // namespace bench
