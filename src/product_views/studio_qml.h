#pragma once
// The studio frames' rules as QML sees them.
#include "accent.h"
#include "studio_stage.h"

#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <QSize>

namespace shop {

class Studio : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    static Studio *create(QQmlEngine *, QJSEngine *) { return new Studio; }

    // The accent colour of a product or category slug.
    Q_INVOKABLE QColor accentFor(const QString &slug) const { return shop::accentFor(slug); }
    // The side a photo is decoded at for a stage `stagePixels` device pixels wide.
    Q_INVOKABLE int photoDecodeSize(double stagePixels) const { return shop::photoDecodeSize(stagePixels); }
    // The medium or the large photo for a stage `stagePixels` device pixels wide.
    Q_INVOKABLE QString photoFor(const QString &medium, const QString &large, double stagePixels) const
    {
        return shop::photoForStage(medium, large, stagePixels);
    }
    // A photo's decode size of `side` (an image's sourceSize, set in one go).
    Q_INVOKABLE QSize squareOf(int side) const { return {side, side}; }
};

} // namespace shop
