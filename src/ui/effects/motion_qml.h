#pragma once
// The motion rules as QML sees them.
#include "motion.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariant>

namespace shop {

class Motion : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int pressMs READ pressMs CONSTANT)
    Q_PROPERTY(int revealSettleMs READ revealSettleMs CONSTANT)
    Q_PROPERTY(double revealRise READ revealRise CONSTANT)
    // How long a strip's entrance lasts, until its last item has settled.
    Q_PROPERTY(int revealWholeMs READ revealWholeMs CONSTANT)
    Q_PROPERTY(int searchFocusDelayMs READ searchFocusDelayMs CONSTANT)
    Q_PROPERTY(int searchSwitchMs READ searchSwitchMs CONSTANT)
public:
    using QObject::QObject;
    static Motion *create(QQmlEngine *, QJSEngine *) { return new Motion; }

    int pressMs() const { return kPressScaleMs; }
    int revealSettleMs() const { return kRevealSettleMs; }
    double revealRise() const { return kRevealRise; }
    int revealWholeMs() const
    {
        const RevealTiming last = revealTiming(kRevealLastStaggered);
        return last.delayMs + last.settleMs;
    }
    int searchFocusDelayMs() const { return kSearchFocusDelayMs; }
    int searchSwitchMs() const { return kSearchSwitchMs; }

    // How long item `index` of a strip waits before it rises into place.
    Q_INVOKABLE int revealDelay(int index) const { return revealTiming(index).delayMs; }
    // The trimmed query to search for, or null when the text is blank.
    Q_INVOKABLE QVariant searchQuery(const QString &text) const;
};

} // namespace shop
