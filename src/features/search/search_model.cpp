/*
 * Turns what the shopper types into a followed search. The field text goes through edit() and the
 * pause timer, or directly through submit(), pick(), clear() and open(), to searchFor(), which
 * sets the query and the exact flag. follow() then swaps the loader watched, and loaderChanged()
 * copies its answer into the cards and signals the view. The getters compute from m_query and
 * m_loader on each read, so a change to either must be followed by its signal.
 */
#include "features/search/search_model.h"

#include "features/search/search_rules.h"
#include "providers/app_scope.h"

namespace shop {

SearchModel::SearchModel(QObject *parent) : SearchModel(AppScope::current(), parent) {}

SearchModel::SearchModel(AppScope *scope, QObject *parent) : QObject(parent), m_scope(scope)
{
    m_pause.setSingleShot(true);
    m_pause.setInterval(search::kPauseMs);
    connect(&m_pause, &QTimer::timeout, this, [this] {
        // A single-shot timer is inactive by the time it reports its timeout, so pausePending
        // already reads false here.
        emit pausePendingChanged();
        searchFor(search::queryOf(m_pausedText), false);
    });
    if (scope)
        connect(scope->searches(), &NotifierBase::stateChanged, this, &SearchModel::historyChanged);
}

// Only stores the text; the search starts in open(), once the component is complete.
void SearchModel::setInitialQuery(const QString &q)
{
    if (q == m_initial)
        return;
    m_initial = q;
    emit initialQueryChanged();
}

bool SearchModel::focusOnOpen() const { return search::queryOf(m_initial).isEmpty(); }

void SearchModel::open(const QString &q)
{
    // An edit still waiting would otherwise replace `q` when its pause ends.
    stopPause();
    setField(q);
    searchFor(search::queryOf(q), false);
}

bool SearchModel::idle() const { return search::isIdle(m_query); }

void SearchModel::edit(const QString &text)
{
    setField(text);
    m_pausedText = text;
    // Read before start(), after which the timer is active in any case. Three quick letters thus
    // give one pausePendingChanged and one search, a full pause after the third.
    const bool wasPending = m_pause.isActive();
    m_pause.start(); // a new keystroke starts the pause over
    if (!wasPending)
        emit pausePendingChanged();
}

bool SearchModel::firePause()
{
    if (!m_pause.isActive())
        return false;
    // Stopped before the search, so the timer cannot apply the same edit again.
    stopPause();
    searchFor(search::queryOf(m_pausedText), false);
    return true;
}

void SearchModel::submit()
{
    // The pause would reset the exact flag for this edit a moment later and
    // search a second time; Enter does what it would have done, at once.
    if (firePause())
        return;
    // With no edit pending the exact flag is kept, so Enter after searchAsTyped() does not bring
    // the corrections back.
    searchFor(search::queryOf(m_field), m_exact);
}

void SearchModel::clear()
{
    // A pending pause would bring the typed text back into the search.
    stopPause();
    setField(QString());
    searchFor(QString(), m_exact);
}

void SearchModel::pick(const QString &text)
{
    stopPause();
    setField(text);
    searchFor(search::queryOf(text), m_exact);
}

void SearchModel::searchAsTyped()
{
    // Repeats m_query, the text searched last, not the field, which may hold an edit still waiting
    // for its pause.
    if (!idle())
        searchFor(m_query, true);
}

void SearchModel::retry()
{
    if (m_scope)
        m_scope->catalogLoaders().search->invalidateAll();
}

void SearchModel::clearHistory()
{
    if (m_scope)
        m_scope->searches()->clear();
}

bool SearchModel::clearOrLeave()
{
    // Both are checked because they differ during the pause: with "чай" searched and the field
    // just emptied by hand, there is still a search to clear.
    if (m_field.isEmpty() && m_query.isEmpty())
        return false;
    clear();
    return true;
}

void SearchModel::setField(const QString &text)
{
    if (text == m_field)
        return;
    m_field = text;
    emit fieldTextChanged();
}

void SearchModel::stopPause()
{
    if (!m_pause.isActive())
        return;
    m_pause.stop();
    emit pausePendingChanged();
}

void SearchModel::searchFor(const QString &query, bool exact)
{
    if (query == m_query && exact == m_exact) {
        follow(); // a loader dropped from the cache is asked for again
        return;
    }
    // Both values are set before the signal, since idle, query and exact share it and are read
    // together.
    m_query = query;
    m_exact = exact;
    emit queryChanged();
    follow();
}

void SearchModel::follow()
{
    // Stays null for an idle text or without a scope, which detaches the old loader below and
    // leaves none followed.
    Loader<SearchPage> *next = nullptr;
    if (m_scope && !idle())
        next = m_scope->catalogLoaders().search->get(SearchKey{m_exact, 1, m_query, std::nullopt});
    if (next == m_loader) {
        if (next)
            next->ensureStarted();
        return;
    }
    // Without this, the loader of an earlier text would go on calling loaderChanged() for a search
    // no longer shown.
    if (m_loader)
        disconnect(m_loader, nullptr, this, nullptr);
    m_loader = next;
    if (next) {
        // Watched from now on: a new shopper's answer is fetched at once.
        connect(next, &LoaderBase::stateChanged, this, &SearchModel::loaderChanged);
        next->ensureStarted();
    }
    // Switching loaders changes what is shown although no loader has signalled, for example when
    // the new one already holds an answer or the text became idle.
    loaderChanged();
}

void SearchModel::loaderChanged()
{
    const SearchPage *page = shown();
    if (page) {
        // Filled before stateChanged, so a handler finds the cards and the count of the same
        // answer. With no page the old cards stay, and showsResults() is false.
        m_results.setCards(page->products.items);
        // Found something: the typed text (not the shop's correction) joins
        // the history; again only moves it to the front.
        if (page->total() > 0 && m_scope)
            m_scope->searches()->remember(m_query);
    }
    emit stateChanged();
}

// Null while loading, on an error or without a value. The pointer leads into the loader's state,
// so callers use it at once and do not keep it.
const SearchPage *SearchModel::shown() const
{
    if (!m_loader || m_loader->showsLoading() || m_loader->showsError())
        return nullptr;
    const auto &value = m_loader->state().valueOrPrevious();
    return value ? &*value : nullptr;
}

// A text long enough to search but without a loader counts as loading, not as an empty result.
bool SearchModel::showsLoading() const { return !idle() && (!m_loader || m_loader->showsLoading()); }
bool SearchModel::showsError() const { return !idle() && m_loader && m_loader->showsError(); }
bool SearchModel::showsResults() const { return !idle() && shown(); }
QString SearchModel::errorText() const { return m_loader && !idle() ? m_loader->errorText() : QString(); }

QString SearchModel::correctionText() const
{
    const SearchPage *page = showsResults() ? shown() : nullptr;
    return page ? search::correctionSentence(page->fixedFrom, page->fixedReason, page->query) : QString();
}

// showsResults() is true only when shown() is not null, which makes the dereference valid here and
// in the two getters like it.
QVariantList SearchModel::categories() const { return showsResults() ? shown()->categoriesValue() : QVariantList(); }
qint64 SearchModel::total() const { return showsResults() ? shown()->total() : 0; }
QString SearchModel::countText() const { return search::countLine(total()); }
bool SearchModel::nothingFound() const { return showsResults() && shown()->products.items.isEmpty(); }
QStringList SearchModel::history() const { return m_scope ? m_scope->searches()->texts() : QStringList(); }

} // namespace shop
