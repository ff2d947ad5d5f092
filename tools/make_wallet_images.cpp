// Draws the monthly-ticket pages' bar pictures into resources/images from our own shapes:
// "ticket_valid.png", "ticket_vote.png" and "ticket_buy.png", a three-part switch
// ("有效月票", "投票记录", "购买月票") with the named part lit, and their traditional
// Chinese drawings "*_tc.png". The build only copies the pictures; run this after
// changing a shape:
//     build/tools/make_wallet_images resources/images

#include "ImageTool.h"

#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kPartWidth = 80;
constexpr int kHeight = 30;
constexpr int kParts = 3;

struct Part {
    const char *file;
    const char *simplified;
    const char *traditional;
};

const Part kPictures[kParts] = {
    {"ticket_valid", "有效月票", "有效月票"},
    {"ticket_vote", "投票记录", "投票記錄"},
    {"ticket_buy", "购买月票", "購買月票"},
};

QFont labelFont()
{
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(13);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// The switch with part `lit` filled white and red text, the others outlined on clear.
QImage ticketSwitch(int lit, bool traditional)
{
    const QColor red(175, 92, 88);
    QImage image(kPartWidth * kParts, kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF outline(0.5, 0.5, image.width() - 1, kHeight - 1);
    QPainterPath frame;
    frame.addRoundedRect(outline, 6, 6);
    painter.setClipPath(frame);
    painter.fillRect(QRectF(lit * kPartWidth, 0, kPartWidth, kHeight), Qt::white);
    painter.setClipping(false);
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(frame);
    for (int i = 1; i < kParts; ++i)
        painter.drawLine(QLineF(i * kPartWidth, 0, i * kPartWidth, kHeight));
    painter.setFont(labelFont());
    for (int i = 0; i < kParts; ++i) {
        painter.setPen(i == lit ? red : QColor(Qt::white));
        const QString label = QString::fromUtf8(traditional ? kPictures[i].traditional : kPictures[i].simplified);
        painter.drawText(QRectF(i * kPartWidth, 0, kPartWidth, kHeight), Qt::AlignCenter, label);
    }
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    return imagetool::run(argc, argv, [](const QDir &folder) {
        bool ok = true;
        for (int i = 0; i < kParts; ++i) {
            for (const bool traditional : {false, true}) {
                const QString name = QLatin1String(kPictures[i].file)
                                     + (traditional ? QStringLiteral("_tc.png") : QStringLiteral(".png"));
                ok &= imagetool::write(ticketSwitch(i, traditional), folder, name);
            }
        }
        return ok;
    });
}
