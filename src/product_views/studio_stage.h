#pragma once
// The lit studio a product or category stands in: ground, floor spot, the
// emoji's blurred silhouette and the emoji, drawn on the CPU into one texture
// per frame; the ground alone around a photo that does not fill it and in the
// small frames of rows; nothing under a photo that hides it all.
#include "ui/effects/texture_item.h"

#include <QColor>
#include <QImage>
#include <QtQml/qqmlregistration.h>

namespace shop {

struct StudioLook {
    QColor accent = QColor::fromRgba(0xFF6366F1);
    // Empty: the ground alone (a photo is shown over it).
    QString emoji;
    // The emoji's height as a share of the stage's width.
    double emojiScale = 0.4;
    double radius = 0;
    // Off: only the top corners are rounded (a stage on top of a card).
    bool bottomCorners = true;
    // The small frame of cart and order rows: the plain corner-to-corner
    // gradient, no floor, light or glow.
    bool mini = false;

    bool operator==(const StudioLook &) const = default;
};

// The stage in logical `size`, drawn at `dpr` device pixels per unit.
QImage renderStudio(const QSizeF &size, qreal dpr, const StudioLook &look);

// The side a photo is decoded at for a stage `stagePixels` device pixels
// wide (its width times the screen's pixel ratio): the stage rounded up to
// one of a few steps from 192 to 2048, a quarter to a third apart. A stage
// resized within a step keeps its decoded photo (changing an image's decode
// size decodes it again); the frame also waits for a new width to hold
// before it asks for another step.
int photoDecodeSize(double stagePixels);

// The side of the shop's medium photos; the large ones are twice that.
inline constexpr int kMediumPhotoSide = 600;

// Which of a photo's sizes to draw on a stage `stagePixels` device pixels
// wide: the medium one, or the large one where the stage is wider than the
// medium photo and the shop offers a large one.
QString photoForStage(const QString &medium, const QString &large, double stagePixels);

// One texture instead of a stack of layers and effects: a grid of tiles then
// costs one upload per tile. Redrawn only when its look or size changes.
class StudioStage : public shop::TextureItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor accent READ accent WRITE setAccent NOTIFY lookChanged)
    Q_PROPERTY(QString emoji READ emoji WRITE setEmoji NOTIFY lookChanged)
    Q_PROPERTY(double emojiScale READ emojiScale WRITE setEmojiScale NOTIFY lookChanged)
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY lookChanged)
    Q_PROPERTY(bool bottomCorners READ bottomCorners WRITE setBottomCorners NOTIFY lookChanged)
    Q_PROPERTY(bool mini READ mini WRITE setMini NOTIFY lookChanged)
    // Set while a photo covers the whole stage: nothing is drawn, and the
    // picture's memory is given back until it shows again.
    Q_PROPERTY(bool covered READ covered WRITE setCovered NOTIFY lookChanged)
public:
    explicit StudioStage(QQuickItem *parent = nullptr);

    QColor accent() const { return m_look.accent; }
    void setAccent(const QColor &v) { if (changeLook(m_look.accent, v)) emit lookChanged(); }
    QString emoji() const { return m_look.emoji; }
    void setEmoji(const QString &v) { if (changeLook(m_look.emoji, v)) emit lookChanged(); }
    double emojiScale() const { return m_look.emojiScale; }
    void setEmojiScale(double v) { if (changeLook(m_look.emojiScale, v)) emit lookChanged(); }
    double radius() const { return m_look.radius; }
    void setRadius(double v) { if (changeLook(m_look.radius, v)) emit lookChanged(); }
    bool bottomCorners() const { return m_look.bottomCorners; }
    void setBottomCorners(bool v) { if (changeLook(m_look.bottomCorners, v)) emit lookChanged(); }
    bool mini() const { return m_look.mini; }
    void setMini(bool v) { if (changeLook(m_look.mini, v)) emit lookChanged(); }
    bool covered() const { return m_covered; }
    void setCovered(bool v) { if (changeLook(m_covered, v)) emit lookChanged(); }

signals:
    void lookChanged();

protected:
    Picture draw(const QSizeF &size, qreal dpr) const override;

private:
    StudioLook m_look;
    bool m_covered = false;
};

} // namespace shop
