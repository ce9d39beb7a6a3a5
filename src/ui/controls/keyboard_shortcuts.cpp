/*
 * Holds one fixed table of shortcuts and answers lookups in it by scanning from the top. The free
 * functions read the table directly, and the QML singleton's methods turn their results into
 * variant lists, so C++ and QML see the same rows. Nothing changes the table after it is built,
 * which is what lets the QML property over it be constant.
 */
#include "keyboard_shortcuts.h"

#include <QKeySequence>
#include <QVariantMap>

namespace shop {

const QList<KeyboardShortcut> &keyboardShortcuts()
{
    // Built on the first call and kept. Names must stay unique, since the lookup by name stops at
    // its first match, and they are compared exactly, case included.
    static const QList<KeyboardShortcut> table = {
        {QStringLiteral("search"), {QStringLiteral("Ctrl+F")}, QStringLiteral("Ctrl+F"), QStringLiteral("Поиск по каталогу")},
        {QStringLiteral("back"), {QStringLiteral("Alt+Left")}, QStringLiteral("Alt+←"),
         QStringLiteral("Назад (и боковая кнопка мыши «назад»)")},
        {QStringLiteral("refresh"), {QStringLiteral("F5"), QStringLiteral("Ctrl+R")}, QStringLiteral("F5, Ctrl+R"),
         QStringLiteral("Обновить страницу")},
        {QStringLiteral("close"), {QStringLiteral("Esc")}, QStringLiteral("Esc"),
         QStringLiteral("Закрыть окно, панель, меню или уведомление")},
        {QStringLiteral("tabs"),
         {QStringLiteral("Ctrl+1"), QStringLiteral("Ctrl+2"), QStringLiteral("Ctrl+3"), QStringLiteral("Ctrl+4"),
          QStringLiteral("Ctrl+5")},
         QStringLiteral("Ctrl+1 … Ctrl+5"), QStringLiteral("Вкладки: Главная, Каталог, Избранное, Корзина, Кабинет")},
        {QStringLiteral("newWindow"), {QStringLiteral("Ctrl+N")}, QStringLiteral("Ctrl+N"), QStringLiteral("Новое окно")},
        {QStringLiteral("closeWindow"), {QStringLiteral("Ctrl+W")}, QStringLiteral("Ctrl+W"), QStringLiteral("Закрыть окно")},
        {QStringLiteral("quit"), {QStringLiteral("Ctrl+Q")}, QStringLiteral("Ctrl+Q"), QStringLiteral("Выйти из программы")},
        {QStringLiteral("textMenu"), {QStringLiteral("Shift+F10"), QStringLiteral("Menu")}, QStringLiteral("Shift+F10"),
         QStringLiteral("Меню поля ввода: вырезать, копировать, вставить")},
        // The question mark takes Shift on most layouts; some send it along.
        {QStringLiteral("help"), {QStringLiteral("F1"), QStringLiteral("Ctrl+?"), QStringLiteral("Ctrl+Shift+?")}, QStringLiteral("F1, Ctrl+?"),
         QStringLiteral("Эта справка")},
    };
    return table;
}

QStringList shortcutSequences(const QString &name)
{
    for (const KeyboardShortcut &entry : keyboardShortcuts()) {
        if (entry.name == name)
            return entry.sequences;
    }
    return {};
}

bool shortcutListed(const QString &sequence)
{
    const QKeySequence wanted(sequence);
    if (wanted.isEmpty())
        return false;
    for (const KeyboardShortcut &entry : keyboardShortcuts()) {
        for (const QString &listed : entry.sequences) {
            // Each listed key is tried by itself: "Ctrl+R" fails against "F5" and then matches the
            // second key of "refresh".
            if (QKeySequence(listed) == wanted)
                return true;
        }
    }
    return false;
}

QVariantList KeyboardShortcuts::sequences(const QString &name) const
{
    QVariantList out;
    for (const QString &sequence : shortcutSequences(name))
        out << sequence;
    return out;
}

QVariantList KeyboardShortcuts::entries() const
{
    QVariantList out;
    // The help's text is written by hand, not derived from the sequences: "textMenu" also answers
    // to "Menu" but shows only "Shift+F10". A changed key has to be changed in both fields.
    for (const KeyboardShortcut &entry : keyboardShortcuts())
        out << QVariantMap{{QStringLiteral("keys"), entry.keysText}, {QStringLiteral("description"), entry.description}};
    return out;
}

} // namespace shop
