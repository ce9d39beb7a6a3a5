#pragma once
// The question sheet's view-model: sends the shopper's question about one
// product and holds the sheet's state while it goes (sending, and the shop's
// message when it refuses). The typed text stays in the sheet's field: a
// refused question keeps it for the shopper to correct. A sent question is
// answered by `sent` with the shop's confirmation text.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace shop {

class AppScope;

class QuestionModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString slug READ slug WRITE setSlug NOTIFY slugChanged)
    Q_PROPERTY(bool sending READ sending NOTIFY sendingChanged)
    // The shop's last refusal, shown under the field; empty when none.
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
public:
    explicit QuestionModel(QObject *parent = nullptr);
    explicit QuestionModel(AppScope *scope, QObject *parent = nullptr);

    QString slug() const { return m_slug; }
    void setSlug(const QString &slug);
    bool sending() const { return m_sending; }
    QString error() const { return m_error; }

    // Sends the text trimmed of surrounding white space. Ignored while a
    // send is under way and once the shop has taken the question (the sheet
    // is closing, and stays busy until it is gone), so a double click sends
    // it once.
    Q_INVOKABLE void send(const QString &text);

signals:
    void slugChanged();
    void sendingChanged();
    void errorChanged();
    // The shop took the question; `message` is its confirmation.
    void sent(const QString &message);

private:
    void setSending(bool sending);
    void setError(const QString &error);

    QPointer<AppScope> m_scope;
    QString m_slug;
    bool m_sending = false;
    QString m_error;
};

} // namespace shop
