// Qt's own texts in the interface's Chinese, simplified or traditional, and the photo
// library's dialog speaking it inside a phone's screen.

#include "platform/SystemLanguage.h"
#include "platform/Application.h"
#include "platform/ImagePickerController.h"
#include "platform/View.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::SystemLanguage::Script;

namespace {

QString lookIn()
{
    return QCoreApplication::translate("QFileDialog", "Look in:");
}

// Leaves the next test in a process with simplified Chinese, as the application starts.
struct SimplifiedAfterwards {
    ~SimplifiedAfterwards() { platform::SystemLanguage::useChinese(Script::Simplified); }
};

TEST(SystemLanguage, QtsOwnTextsFollowTheScriptAndAMissingFileKeepsTheOneInUse)
{
    SimplifiedAfterwards restore;
    struct {
        Script script;
        const char *lookIn;
    } cases[] = {{Script::Simplified, "查找范围："}, {Script::Traditional, "尋找於："}, {Script::Simplified, "查找范围："}};
    for (const auto &c : cases) {
        ASSERT_TRUE(platform::SystemLanguage::useChinese(c.script)) << "Qt's translations are installed";
        EXPECT_EQ(platform::SystemLanguage::script(), c.script);
        EXPECT_EQ(lookIn(), QString::fromUtf8(c.lookIn));
    }

    QTemporaryDir empty;
    EXPECT_FALSE(platform::SystemLanguage::useChinese(Script::Traditional, empty.path()));
    EXPECT_EQ(lookIn(), QStringLiteral("查找范围：")) << "the translation in use stays";
    EXPECT_EQ(platform::SystemLanguage::script(), Script::Traditional) << "the picker's own labels still follow";
}

// The library's dialog in the phone's 375-point window: in Chinese, the picture filter
// named in the script, and every part of it inside the screen.
TEST(ImagePicker, TheLibraryFitsThePhonesScreenAndSpeaksChinese)
{
    SimplifiedAfterwards restore;
    struct {
        Script script;
        const char *lookIn;
        const char *filter;
    } cases[] = {{Script::Simplified, "查找范围：", "图片"}, {Script::Traditional, "尋找於：", "圖片"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.filter);
        ASSERT_TRUE(platform::SystemLanguage::useChinese(c.script));
        QTemporaryDir folder;
        platform::ImagePickerController::setLibraryFolder(folder.path());
        platform::Window window;
        auto *picker = new platform::ImagePickerController;
        platform::setRootViewController(&window, picker);
        window.show();
        auto *dialog = picker->view()->findChild<QFileDialog *>();
        ASSERT_NE(dialog, nullptr);

        QStringList labels;
        for (const QLabel *label : dialog->findChildren<QLabel *>())
            labels << label->text();
        EXPECT_TRUE(labels.contains(QString::fromUtf8(c.lookIn))) << labels.join(u'|').toStdString();
        auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(types, nullptr);
        EXPECT_EQ(types->currentText(), QString::fromUtf8(c.filter)) << "named, its patterns too long for a phone";
        EXPECT_TRUE(dialog->nameFilters().value(0).startsWith(QString::fromUtf8(c.filter) + QStringLiteral(" (*.png")));

        const QRect screen = window.rect();
        for (const QWidget *part : dialog->findChildren<QWidget *>()) {
            if (!part->isVisibleTo(dialog) || part->isWindow())
                continue;
            const QRect onScreen(part->mapTo(&window, QPoint()), part->size());
            EXPECT_TRUE(screen.contains(onScreen))
                << part->metaObject()->className() << " " << part->objectName().toStdString() << " at " << onScreen.x()
                << "," << onScreen.y() << " " << onScreen.width() << "x" << onScreen.height();
        }
    }
    platform::ImagePickerController::setLibraryFolder(QString());
}

} // namespace
