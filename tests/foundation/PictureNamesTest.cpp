// Every picture the sources name is among the resources, in each interface language;
// the sign-in letter mark is drawn solid.

#include "SourceScan.h"

#include "platform/ImageView.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Names the sources build from a pattern at run time, with the values they fill in. A
// new pattern fails the test below until its values are listed here.
const QHash<QString, QStringList> &patternValues()
{
    static const QHash<QString, QStringList> values = {
        // The tab bar's four tabs.
        {QStringLiteral("tabbar_%1_gray.png"),
         {QStringLiteral("shelf"), QStringLiteral("lib"), QStringLiteral("comment"), QStringLiteral("mine")}},
        {QStringLiteral("tabbar_%1_white.png"),
         {QStringLiteral("shelf"), QStringLiteral("lib"), QStringLiteral("comment"), QStringLiteral("mine")}},
    };
    return values;
}

// The traditional Chinese interface's "Image" table: a picture name to the one it shows.
QHash<QString, QString> traditionalNames()
{
    QFile file(sourcescan::checkoutDir() + QStringLiteral("/resources/zh-Hant.lproj/Image.strings"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(file.fileName());
    static const QRegularExpression entry(QStringLiteral(R"re("([^"]+)"\s*=\s*"([^"]+)"\s*;)re"));
    QHash<QString, QString> names;
    const QString text = sourcescan::withoutComments(QString::fromUtf8(file.readAll()));
    for (auto it = entry.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        names.insert(match.captured(1), match.captured(2));
    }
    return names;
}

} // namespace

TEST(Pictures, EveryNameTheSourcesGiveTheImageLoaderIsAResource)
{
    const QList<sourcescan::Asked> asked = sourcescan::pictureNames();
    ASSERT_GT(asked.size(), 50) << qPrintable(sourcescan::checkoutDir());
    const QHash<QString, QString> traditional = traditionalNames();
    ASSERT_FALSE(traditional.isEmpty());
    for (const sourcescan::Asked &one : asked) {
        QStringList names{one.what};
        if (one.what.contains(u'%')) {
            const auto values = patternValues().constFind(one.what);
            if (values == patternValues().constEnd()) {
                ADD_FAILURE() << "the pattern " << qPrintable(one.what) << " of " << qPrintable(one.where())
                              << " has no values listed in " << __FILE__;
                continue;
            }
            names.clear();
            for (const QString &value : *values)
                names << QString(one.what).arg(value);
        }
        for (const QString &name : QStringList(names)) {
            if (traditional.contains(name))
                names << traditional.value(name);
        }
        for (const QString &name : names) {
            EXPECT_FALSE(platform::imageNamed(name).isNull())
                << "the picture " << qPrintable(name) << ", asked for by " << qPrintable(one.where())
                << ", is not in resources/images (the tools under tools/ draw them)";
        }
    }
}

// A letter mark has no counter: every pixel of the disc's colour inside the disc reaches
// the disc's rim without crossing the mark. Strokes filled by the odd-even rule would
// leave disc-coloured holes where they cross.
TEST(Pictures, TheLetterSignInMarkIsSolidWhereItsStrokesCross)
{
    const QImage image = platform::imageNamed(QStringLiteral("login_fb.png")).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(image.isNull());
    const int w = image.width();
    const int h = image.height();
    const auto isDisc = [&](int x, int y) {
        const QColor c = image.pixelColor(x, y);
        return c.alpha() > 200 && c.lightness() < 160;
    };
    // Walk the disc's colour from every disc pixel that borders the clear outside.
    QList<bool> reached(w * h, false);
    QList<QPoint> todo;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!isDisc(x, y))
                continue;
            bool rim = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
                if (!rim && image.pixelColor(x + d.x(), y + d.y()).alpha() < 200)
                    rim = true;
            if (rim) {
                reached[y * w + x] = true;
                todo << QPoint(x, y);
            }
        }
    while (!todo.isEmpty()) {
        const QPoint p = todo.takeLast();
        for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const QPoint q = p + d;
            if (q.x() < 0 || q.y() < 0 || q.x() >= w || q.y() >= h || reached[q.y() * w + q.x()] || !isDisc(q.x(), q.y()))
                continue;
            reached[q.y() * w + q.x()] = true;
            todo << q;
        }
    }
    int enclosed = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (isDisc(x, y) && !reached[y * w + x])
                ++enclosed;
    EXPECT_EQ(enclosed, 0) << "disc-coloured pixels shut inside the mark";
}
