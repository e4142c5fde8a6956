#include "designer/mdlBackPicture.h"

#include "data/RecordSet.h"
#include "designer/DesignView.h"
#include "designer/DesignValues.h"
#include "platform/picture/PictureLoader.h"
#include "platform/ProgramFolder.h"
#include "print/DrawTarget.h"

#include <QDir>
#include <QFileInfo>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <map>

namespace mdlBackPicture {

namespace {

struct CachedImage {
    std::weak_ptr<CDesignPage> page;
    QString path;
    QImage image;
    bool pending = false;  // converting beside the program
};

std::map<const CDesignPage *, CachedImage> &cache()
{
    static std::map<const CDesignPage *, CachedImage> images;
    return images;
}

// Pictures that could not be read, not yet reported.
QStringList &unreported()
{
    static QStringList paths;
    return paths;
}

// The decoded picture of a page's path, kept so that drawing does not decode it again.
void remember(const std::shared_ptr<CDesignPage> &page, const QImage &image, bool pending = false)
{
    cache()[page.get()] = {page, page->PicFilePath, image, pending};
}

void markChanged(DesignOutcome &out)
{
    gDesignChanged = true;
    out.changed = true;
    out.repaint = true;
}

}  // namespace

bool IsPictureFileName(const QString &path)
{
    const QString ext = path.right(4).toUpper();
    return ext == QLatin1String(".BMP") || ext == QLatin1String(".ICO") || ext == QLatin1String(".WMF") ||
           ext == QLatin1String(".EMF") || ext == QLatin1String(".JPG");
}

QString NotAPictureFileMessage(const QString &path)
{
    const QString text = QStringLiteral("この種類のファイルは図として読み込めません。\r\n"
                                        "読み込める図のファイルは、ビットマップ (*.bmp)、アイコン (*.ico)、"
                                        "メタファイル (*.wmf, *.emf)、JPEG (*.jpg) です。");
    return path.isEmpty() ? text : text + QStringLiteral("\r\n") + QDir::toNativeSeparators(path);
}

std::shared_ptr<CDesignPage> TargetPage(const DesignView &view) { return view.page(); }

QImage PageImage(const std::shared_ptr<CDesignPage> &page)
{
    if (!page || page->PicFilePath.isEmpty())
        return {};
    auto &images = cache();
    // Pages that are gone leave their entries behind; drop them as we pass.
    for (auto it = images.begin(); it != images.end();)
        it = it->second.page.expired() ? images.erase(it) : std::next(it);
    auto it = images.find(page.get());
    if (it != images.end() && it->second.page.lock() == page && it->second.path == page->PicFilePath)
        return it->second.image;
    // A metafile converts beside the program: the page is drawn without it until it has come.
    bool pending = false;
    const QString path = platform::pictures::localPath(page->PicFilePath);
    const platform::pictures::Picture picture = platform::pictures::pictureWhenReady(path, &pending);
    if (picture.firstFailure)
        unreported().append(path);
    remember(page, picture.image, pending);
    return picture.image;
}

void PicturesArrived()
{
    auto &images = cache();
    for (auto it = images.begin(); it != images.end();)
        it = it->second.pending ? images.erase(it) : std::next(it);
}

bool HasUnreadable() { return !unreported().isEmpty(); }

QStringList TakeUnreadable()
{
    QStringList paths;
    paths.swap(unreported());
    return paths;
}

void ForgetImages() { cache().clear(); }

QRectF PictureRect(const CDesignPage &page, const QImage &image, double zoom)
{
    const QSizeF natural = DrawTarget::naturalTwips(image);
    const double k = double(page.PicFileZoom) / 100.0 * zoom;
    return QRectF(page.PicFileOffX * zoom, page.PicFileOffY * zoom, natural.width() * k, natural.height() * k);
}

DesignOutcome SetBackPicture(DesignView &view, const QString &chosen)
{
    DesignOutcome out;
    const auto page = TargetPage(view);
    if (!page)
        return out;
    if (!QFileInfo(chosen).isFile() || !IsPictureFileName(chosen)) {
        page->PicFilePath.clear();
        page->BackPicture.reset();
        out.repaint = true;
        // The chooser offers files it does not load (GIF files, "全てのﾌｧｲﾙ"): the user learns why.
        if (QFileInfo(chosen).isFile())
            out.notice(NotAPictureFileMessage(chosen));
        return out;
    }
    // A file that shows no picture is refused and the page keeps the background it had; so does one
    // the user gave up waiting for.
    const platform::pictures::Picture picture = platform::pictures::loadPicture(chosen);
    if (picture.image.isNull()) {
        if (picture.outcome == platform::pictures::Outcome::Unreadable)
            out.notice(platform::pictures::unreadableMessage(chosen));
        return out;
    }
    page->PicFilePath = chosen;
    page->BackPicture.reset();
    remember(page, picture.image);
    markChanged(out);
    return out;
}

double ClampZoom(double percent) { return std::clamp(percent, 1.0, 200.0); }

double ClampMargin(double mm) { return std::clamp(mm, -99.9, 99.9); }

DesignOutcome ApplySettings(DesignView &view, double zoom, double leftMm, double topMm)
{
    DesignOutcome out;
    const auto page = TargetPage(view);
    if (!page)
        return out;
    page->PicFileZoom = float(zoom);
    page->PicFileOffX = designValues::CRound(leftMm * designValues::kTwipsPerMm).value_or(0);
    page->PicFileOffY = designValues::CRound(topMm * designValues::kTwipsPerMm).value_or(0);
    markChanged(out);
    return out;
}

DesignOutcome DeleteBackPicture(DesignView &view)
{
    DesignOutcome out;
    const auto page = TargetPage(view);
    if (!page)
        return out;
    page->PicFilePath.clear();
    page->PicFileZoom = 100.0f;
    page->PicFileOffX = 0;
    page->PicFileOffY = 0;
    page->BackPicture.reset();
    markChanged(out);
    return out;
}

QString ScanNotSavedMessage(const QString &file)
{
    const QString text = QStringLiteral("スキャンした画像を保存できませんでした。");
    return file.isEmpty() ? text : text + QStringLiteral("\r\n") + QDir::toNativeSeparators(file);
}

QString NextScanFileName()
{
    auto name = [](int i) {
        return platform::programFolder::file(QStringLiteral("スキャン画像") + QString::number(i) + QStringLiteral(".bmp"));
    };
    for (int i = 1; i <= 31999; ++i)
        if (!QFileInfo::exists(name(i)))
            return name(i);
    return name(32000);
}

double AutoZoom(double paperWidth, double paperHeight, const QImage &image)
{
    const QSizeF natural = DrawTarget::naturalTwips(image);
    if (!(natural.width() > 0) || !(natural.height() > 0))
        return 100.0;
    return 100.0 * std::min(paperWidth / natural.width(), paperHeight / natural.height());
}

DesignOutcome PlaceScan(DesignView &view, const QImage &image, const QString &file, const ScanPlacement &placement,
                        bool *written)
{
    DesignOutcome out;
    const auto page = TargetPage(view);
    if (!page)
        return out;
    const bool saved = !image.isNull() && image.save(file, "BMP");
    if (written)
        *written = saved;
    if (!saved) {
        out.notice(ScanNotSavedMessage(file));
        return out;
    }
    const double zoom =
        placement.autoZoom ? AutoZoom(view.paperWidth(), view.paperHeight(), image) : placement.zoom;
    page->PicFileOffX = placement.marginX;
    page->PicFileOffY = placement.marginY;
    page->PicFilePath = file;
    page->PicFileZoom = float(zoom);
    page->BackPicture.reset();
    cache().erase(page.get());
    const QImage placed = platform::pictures::load(file);
    if (placed.isNull())
        page->PicFilePath.clear();
    else
        remember(page, placed);
    markChanged(out);
    return out;
}

QImage RotateClockwise(const QImage &image, int degrees)
{
    if (image.isNull() || degrees % 360 == 0)
        return image;
    // Qt's y axis points down, so a positive angle turns the picture clockwise as seen.
    return image.transformed(QTransform().rotate(degrees));
}

}  // namespace mdlBackPicture
