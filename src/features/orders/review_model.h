#pragma once
// The review sheet's view-model: the stars, the consent, the request under
// way and the messages under the fields. The texts stay in the sheet's
// fields, so a refused review keeps everything that was typed.
#include <QCoroQmlTask>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

namespace shop {

class AppScope;

class ReviewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The product page key the review is sent for.
    Q_PROPERTY(QString slug READ slug WRITE setSlug NOTIFY slugChanged)
    Q_PROPERTY(int rating READ rating WRITE setRating NOTIFY ratingChanged)
    Q_PROPERTY(QString ratingWord READ ratingWord NOTIFY ratingChanged)
    Q_PROPERTY(bool consent READ consent WRITE setConsent NOTIFY consentChanged)
    Q_PROPERTY(bool sending READ sending NOTIFY sendingChanged)
    // Field key → its first message ("body", "advantages", "disadvantages",
    // "consent", or any other the shop names).
    Q_PROPERTY(QVariantMap errors READ errors NOTIFY errorsChanged)
    Q_PROPERTY(QString bodyError READ bodyError NOTIFY errorsChanged)
    Q_PROPERTY(QString advantagesError READ advantagesError NOTIFY errorsChanged)
    Q_PROPERTY(QString disadvantagesError READ disadvantagesError NOTIFY errorsChanged)
    Q_PROPERTY(QString consentError READ consentError NOTIFY errorsChanged)
public:
    explicit ReviewModel(QObject *parent = nullptr);
    explicit ReviewModel(AppScope *scope, QObject *parent = nullptr);

    QString slug() const { return m_slug; }
    void setSlug(const QString &slug);
    int rating() const { return m_rating; }
    void setRating(int rating);
    QString ratingWord() const;
    bool consent() const { return m_consent; }
    void setConsent(bool consent);
    bool sending() const { return m_sending; }
    QVariantMap errors() const { return m_errors; }
    QString bodyError() const { return error(QStringLiteral("body")); }
    QString advantagesError() const { return error(QStringLiteral("advantages")); }
    QString disadvantagesError() const { return error(QStringLiteral("disadvantages")); }
    QString consentError() const { return error(QStringLiteral("consent")); }

    // Sends the review; answers ok once the shop accepted it. Without the
    // consent nothing is sent and the only message is the one under the box.
    // A refusal shows the shop's messages under the fields.
    Q_INVOKABLE QCoro::QmlTask send(const QString &body, const QString &advantages, const QString &disadvantages);
    // The same as C++ awaits it: throws the refusal.
    QCoro::Task<> sendNow(QString body, QString advantages, QString disadvantages);

signals:
    void slugChanged();
    void ratingChanged();
    void consentChanged();
    void sendingChanged();
    void errorsChanged();

private:
    QString error(const QString &field) const { return m_errors.value(field).toString(); }
    void setErrors(const QVariantMap &errors);
    void setSending(bool sending);

    QPointer<AppScope> m_scope;
    QString m_slug;
    int m_rating = 5;
    bool m_consent = false;
    bool m_sending = false;
    QVariantMap m_errors;
};

} // namespace shop
