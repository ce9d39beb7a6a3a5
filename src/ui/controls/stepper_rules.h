#pragma once
// What the quantity stepper's buttons allow. The stepper never changes its own
// value: it reports value − 1 or value + 1 and shows what the caller passes.
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace shop {

class StepperRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit StepperRules(QObject *parent = nullptr) : QObject(parent) {}
    static StepperRules *create(QQmlEngine *, QJSEngine *) { return new StepperRules; }

    // Decrease is allowed down to `min`; at 1 it reports 0, which removes a line.
    Q_INVOKABLE static bool canDecrease(int value, int min) { return value > min; }
    Q_INVOKABLE static bool canIncrease(int value, int max) { return value < max; }
    // "minus" above 1, the bin at 1 or below.
    Q_INVOKABLE static QString decreaseIcon(int value)
    {
        return value > 1 ? QStringLiteral("minus") : QStringLiteral("trash");
    }
};

} // namespace shop
