#pragma once
#include "ui/effects/texture_item.h"

#include <QColor>
#include <QImage>
#include <QtQml/qqmlregistration.h>

namespace shop {

// Draws one icon of the application's set at size × size, tinted one colour:
// the drawing's own colours are replaced by `color` (source-in), so every icon
// is a monochrome shape. An unknown name draws nothing.
class SiteIcon : public shop::TextureItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(qreal size READ size WRITE setSize NOTIFY sizeChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    // Whether `name` is an icon of the set (false: nothing is drawn).
    Q_PROPERTY(bool known READ known NOTIFY nameChanged)
public:
    explicit SiteIcon(QQuickItem *parent = nullptr);

    QString name() const { return m_name; }
    void setName(const QString &name);
    qreal size() const { return m_size; }
    void setSize(qreal size);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    bool known() const { return !m_resource.isEmpty(); }

    // The tinted picture of an icon at a pixel size; a null image for an
    // unknown name. Shared by the view and its tests.
    static QImage render(const QString &name, QSize pixels, const QColor &color);

signals:
    void nameChanged();
    void sizeChanged();
    void colorChanged();

protected:
    Picture draw(const QSizeF &size, qreal dpr) const override;

private:
    QString m_name;
    QString m_resource;
    qreal m_size = 24;
    QColor m_color = QColor::fromRgba(0xFF111827);
};

} // namespace shop
