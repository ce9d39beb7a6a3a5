/*
 * Puts trimmed text on the system clipboard through the application's QClipboard and reads the
 * clipboard's text back as it stands.
 */
#include "clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace shop {

bool Clipboard::copy(const QString &text) const
{
    const QString trimmed = text.trimmed();
    // Whitespace alone counts as empty, so the clipboard keeps what it held.
    if (trimmed.isEmpty())
        return false;
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(trimmed, QClipboard::Clipboard);
    if (clipboard->supportsSelection())
        clipboard->setText(trimmed, QClipboard::Selection);
    return true;
}

QString Clipboard::text() const { return QGuiApplication::clipboard()->text(QClipboard::Clipboard); }

} // namespace shop
