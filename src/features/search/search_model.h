#pragma once
// The search screen's view-model: what the field holds, the text searched
// (after the typing pause, or at once on Enter, a clear or a picked history
// entry), whether the shop may correct it, and what the search answered:
// the correction sentence, the matching categories, the count and the
// product cards. SearchScreen.qml creates one (`SearchModel { q: root.q }`).
//
// It follows only the loader of the text searched now: an answer that
// arrives later for a text searched before lands in that text's own cache
// entry and never replaces what is shown.
#include "core/state/loader.h"
#include "models/catalog.h"
#include "product_views/product_card_list.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QStringList>
#include <QTimer>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace shop {

class AppScope;

class SearchModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // The route's query, applied once the screen is made (see open()).
    Q_PROPERTY(QString q READ initialQuery WRITE setInitialQuery NOTIFY initialQueryChanged)
    // The screen was opened without a text: its field takes the focus at once.
    Q_PROPERTY(bool focusOnOpen READ focusOnOpen NOTIFY initialQueryChanged)
    Q_PROPERTY(QString fieldText READ fieldText NOTIFY fieldTextChanged)
    Q_PROPERTY(QString query READ query NOTIFY queryChanged)
    Q_PROPERTY(bool exact READ exact NOTIFY queryChanged)
    // Too short to search: the history and the hint show instead.
    Q_PROPERTY(bool idle READ idle NOTIFY queryChanged)
    Q_PROPERTY(bool pausePending READ pausePending NOTIFY pausePendingChanged)
    // The skeleton, the error state, or the results view.
    Q_PROPERTY(bool showsLoading READ showsLoading NOTIFY stateChanged)
    Q_PROPERTY(bool showsError READ showsError NOTIFY stateChanged)
    Q_PROPERTY(bool showsResults READ showsResults NOTIFY stateChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
    // Empty unless the shop corrected the text.
    Q_PROPERTY(QString correctionText READ correctionText NOTIFY stateChanged)
    Q_PROPERTY(QVariantList categories READ categories NOTIFY stateChanged)
    Q_PROPERTY(qint64 total READ total NOTIFY stateChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY stateChanged)
    // The results view shows the "nothing found" state.
    Q_PROPERTY(bool nothingFound READ nothingFound NOTIFY stateChanged)
    Q_PROPERTY(shop::ProductCardList *results READ results CONSTANT)
    Q_PROPERTY(QStringList history READ history NOTIFY historyChanged)
public:
    // The application's scope (AppScope::current()), as QML makes it.
    explicit SearchModel(QObject *parent = nullptr);
    // An explicit scope, for tests.
    explicit SearchModel(AppScope *scope, QObject *parent = nullptr);

    QString initialQuery() const { return m_initial; }
    void setInitialQuery(const QString &q);
    bool focusOnOpen() const;
    QString fieldText() const { return m_field; }
    QString query() const { return m_query; }
    bool exact() const { return m_exact; }
    bool idle() const;
    bool pausePending() const { return m_pause.isActive(); }
    bool showsLoading() const;
    bool showsError() const;
    bool showsResults() const;
    QString errorText() const;
    QString correctionText() const;
    QVariantList categories() const;
    qint64 total() const;
    QString countText() const;
    bool nothingFound() const;
    ProductCardList *results() { return &m_results; }
    QStringList history() const;

    // The screen opens on `q`: the field shows it and, when it is long
    // enough, it is searched at once, without the pause.
    void open(const QString &q);

    // Every edit of the field by the shopper: the text is searched after the
    // pause, without corrections switched off.
    Q_INVOKABLE void edit(const QString &text);
    // Enter: searches what the field holds at once. An edit still waiting for
    // its pause is applied now, as the pause would have applied it.
    Q_INVOKABLE void submit();
    // The clear button (and the first Esc): an empty field, the idle view.
    Q_INVOKABLE void clear();
    // A text from the history: into the field and searched at once.
    Q_INVOKABLE void pick(const QString &text);
    // "Искать как набрано": the same text again, without corrections.
    Q_INVOKABLE void searchAsTyped();
    // "Повторить": every cached search is fetched again.
    Q_INVOKABLE void retry();
    Q_INVOKABLE void clearHistory();
    // Esc: clears a field that holds text and answers true; answers false when
    // it was empty already, and the screen goes back.
    Q_INVOKABLE bool clearOrLeave();

    // The typing pause, for tests: its length, and applying a pending edit
    // now as if the pause had passed (false when none was pending).
    void setPauseInterval(int ms) { m_pause.setInterval(ms); }
    bool firePause();

    void classBegin() override {}
    void componentComplete() override { open(m_initial); }

signals:
    void initialQueryChanged();
    void fieldTextChanged();
    void queryChanged();
    void pausePendingChanged();
    void stateChanged();
    void historyChanged();

private:
    void setField(const QString &text);
    void stopPause();
    // Makes `query` and `exact` what is searched, and follows its loader.
    void searchFor(const QString &query, bool exact);
    void follow();
    void loaderChanged();
    const SearchPage *shown() const;

    QPointer<AppScope> m_scope;
    QString m_initial;
    QString m_field;
    QString m_query;
    bool m_exact = false;
    QString m_pausedText; // the edit the pending pause will apply
    QTimer m_pause;
    QPointer<Loader<SearchPage>> m_loader; // the one of the text searched now
    ProductCardList m_results;
};

} // namespace shop
