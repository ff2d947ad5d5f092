// The input pieces the account screens stand on: alerts and sheets with the platform's
// button order, the on/off switch, the text field's signals and the crop editor.

#include "platform/AlertView.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Font.h"
#include "platform/ImageCropView.h"
#include "platform/ImagePickerController.h"
#include "platform/ScrollIndicator.h"
#include "platform/Switch.h"
#include "platform/TextField.h"
#include "platform/TextView.h"

#include "HudTexts.h"
#include "TestPictures.h"
#include "TestSupport.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <gtest/gtest.h>

namespace {

// The index follows the kind of box, not the order of the arguments. An alert counts its cancel
// button first, so 不清除 is 0 and 清除 is 1. An action sheet puts the button passed after cancel
// first, then the listed ones, and cancel last: 拍照 0, 图库 1, 取消 2. Handlers compare against these
// numbers, so a changed order would run the wrong action.
TEST(AlertView, ButtonIndexesFollowThePlatformsOrder)
{
    platform::Window window;
    window.resize(375, 667);
    window.makeKeyAndVisible();
    auto *alert = platform::AlertView::alert(QStringLiteral("提示"), QStringLiteral("清除？"), QStringLiteral("不清除"),
                                             {QStringLiteral("清除")});
    EXPECT_EQ(alert->buttonTitleAtIndex(0), QStringLiteral("不清除"));
    EXPECT_EQ(alert->buttonTitleAtIndex(1), QStringLiteral("清除"));
    EXPECT_EQ(alert->cancelButtonIndex(), 0);
    auto *sheet = platform::AlertView::actionSheet(QStringLiteral("图片来源"), QStringLiteral("取消"),
                                                   QStringLiteral("拍照"), {QStringLiteral("图库")});
    EXPECT_EQ(sheet->buttonTitleAtIndex(0), QStringLiteral("拍照"));
    EXPECT_EQ(sheet->buttonTitleAtIndex(1), QStringLiteral("图库"));
    EXPECT_EQ(sheet->buttonTitleAtIndex(2), QStringLiteral("取消"));
    EXPECT_EQ(sheet->cancelButtonIndex(), 2);

    int heard = -1;
    sheet->setHandler([&](platform::AlertView *, int index) { heard = index; });
    sheet->show();
    // The list runs in the order of showing, oldest first: the sheet leads although the alert was
    // created before it.
    alert->show();
    EXPECT_EQ(platform::AlertView::visibleAlerts(), (QList<platform::AlertView *>{sheet, alert}));
    // No event loop runs between the tap and the checks, so the handler must be called and the
    // sheet must leave the list within this call.
    sheet->buttonAtIndex(1)->sendTouchUpInside();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(platform::AlertView::visibleAlerts(), (QList<platform::AlertView *>{alert}));
    // The alert has no handler set, and dismissing it by index must work all the same.
    alert->dismissWithClickedButtonIndex(0);
    EXPECT_TRUE(platform::AlertView::visibleAlerts().isEmpty());
}

TEST(Switch, ATapFlipsAndSignalsButCodeDoesNot)
{
    platform::Switch toggle;
    int signals = 0;
    QObject::connect(&toggle, &platform::Switch::valueChanged, [&] { ++signals; });
    // Starting from on lets the later check for off prove a real flip; the count of 0 shows that
    // setOn() changes the state silently.
    toggle.setOn(true);
    EXPECT_EQ(signals, 0);
    // This stands for the tap: it turns on into off and signals once.
    toggle.toggle();
    EXPECT_FALSE(toggle.isOn());
    EXPECT_EQ(signals, 1);
}

TEST(TextField, EveryChangeOfTheTextIsSignalled)
{
    platform::TextField field;
    QStringList seen;
    QObject::connect(&field, &platform::TextField::textChanged, [&](const QString &text) { seen << text; });
    // The spaces at both ends must reach the observer untrimmed, and emptying the field counts as
    // a change too.
    field.setText(QStringLiteral(" a "));
    field.setText(QString());
    EXPECT_EQ(seen, (QStringList{QStringLiteral(" a "), QString()}));
    field.setSecureTextEntry(true);
    EXPECT_TRUE(field.isSecureTextEntry());
}

// The clear button stands in a field that holds text and is gone the moment the field is
// emptied, by typing or by the button itself: it never fades over an empty field.
TEST(TextField, TheClearButtonShowsOnlyWhileThereIsText)
{
    platform::TextField field(QRectF(0, 0, 240, 40));
    field.setBackgroundColor(Qt::white);
    field.setClearButtonEnabled(true);
    field.show();
    // Pending events run first, so the grab shows the field as it is now. Only the last 40 pixel
    // columns are counted, to keep the ink of a short text at the other end out of the result.
    const auto darkAtTheEnd = [&] {
        QCoreApplication::processEvents();
        const QImage shot = field.grab().toImage();
        int dark = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = shot.width() - 40; x < shot.width(); ++x)
                dark += qGray(shot.pixel(x, y)) < 160;
        return dark;
    };
    EXPECT_EQ(darkAtTheEnd(), 0);
    field.setText(QStringLiteral("abc"));
    EXPECT_GT(darkAtTheEnd(), 0);
    QTest::qWait(300); // longer than the desktop's fade
    // There is no wait after this: the count must be 0 after one pass of events, so a button still
    // fading out would leave dark pixels and fail.
    field.setText(QString());
    EXPECT_EQ(darkAtTheEnd(), 0);
    // The button must also come back after it has been taken away once.
    field.setText(QStringLiteral("x"));
    EXPECT_GT(darkAtTheEnd(), 0);
}

// A field that holds the focus loses it as its window goes, but once the field has ended
// nothing of it signals, so an observer never hears from half an object.
TEST(TextField, AFocusedFieldSignalsNothingOnceItHasEnded)
{
    auto *field = new platform::TextField(QRectF(0, 0, 240, 40));
    QStringList fromAnEnded;
    // Builds one slot per signal. The slot takes no arguments, which Qt allows for a signal that
    // has some, so the same form serves textChanged as well.
    const auto heard = [&](const char *signal) {
        return [&fromAnEnded, field, signal] {
            // The cast goes by the metaobject the object has at that moment. Once the TextField
            // destructor has finished, the object counts only as its base class and the cast gives
            // null, while the connections last until the QObject part is destroyed.
            if (!qobject_cast<platform::TextField *>(static_cast<QObject *>(field)))
                fromAnEnded << QLatin1String(signal);
        };
    };
    QObject::connect(field, &platform::TextField::editingDidBegin, heard("editingDidBegin"));
    QObject::connect(field, &platform::TextField::editingDidEnd, heard("editingDidEnd"));
    QObject::connect(field, &platform::TextField::textChanged, heard("textChanged"));
    QObject::connect(field, &platform::TextField::returnPressed, heard("returnPressed"));
    field->show();
    // Focus needs an active window. Without it the field would have no focus to lose on deletion,
    // and the test would pass without trying anything.
    ASSERT_TRUE(QTest::qWaitForWindowActive(field));
    field->becomeFirstResponder();
    field->setText(QStringLiteral("abc"));
    ASSERT_TRUE(field->isFirstResponder());
    delete field;
    EXPECT_TRUE(fromAnEnded.isEmpty()) << fromAnEnded.join(QLatin1Char(' ')).toStdString();
}

// A secure field shows one small dot per character with room between them, in every
// size the forms use.
TEST(TextField, ASecureEntryShowsSmallSpacedDots)
{
    for (const qreal size : {14.0, 15.0, 17.0}) {
        SCOPED_TRACE(size);
        platform::TextField field(QRectF(0, 0, 240, 40));
        field.setFont(platform::Font::systemFont(size));
        field.setTextColor(Qt::black);
        field.setSecureTextEntry(true);
        field.setText(QStringLiteral("secret"));
        // The limits below grow with the font: at 14 a dot is at most 7 pixels wide with a gap of
        // at least 3, at 17 at most 8 with a gap of at least 4.
        const QImage shown = field.snapshot().convertToFormat(QImage::Format_ARGB32);
        // The runs of inked columns across the field: one per dot.
        QList<QPair<int, int>> dots;
        bool inDot = false;
        int top = shown.height(), bottom = -1;
        for (int x = 0; x < shown.width(); ++x) {
            bool inked = false;
            for (int y = 0; y < shown.height(); ++y) {
                // Alpha is asked first because a fully transparent pixel has grey value 0 and
                // would otherwise count as ink.
                if (qAlpha(shown.pixel(x, y)) > 0 && qGray(shown.pixel(x, y)) < 160) {
                    inked = true;
                    top = qMin(top, y);
                    bottom = qMax(bottom, y);
                }
            }
            // A run opens at the first inked column after a blank one, and later inked columns
            // move its end: ink in columns 5 to 7 gives {5, 7}, a width of 3.
            if (inked && !inDot)
                dots.append({x, x});
            if (inked)
                dots.last().second = x;
            inDot = inked;
        }
        // One run for each letter of "secret". Dots that touch would merge into one run and lower
        // the count.
        ASSERT_EQ(dots.size(), 6);
        for (int i = 0; i < dots.size(); ++i) {
            const int width = dots[i].second - dots[i].first + 1;
            EXPECT_LE(width, size / 2) << "dot " << i;
            EXPECT_GE(width, 2) << "dot " << i;
            if (i > 0) {
                EXPECT_GE(dots[i].first - dots[i - 1].second - 1, size / 5) << "the gap before dot " << i;
            }
        }
        // The span is taken over all the dots together, so dots at uneven heights fail here too.
        EXPECT_LE(bottom - top + 1, size / 2) << "round, not tall";
    }
}

// What is typed into a text view after a text was set goes after that text, and a long
// text still shows from its top until the caret is used.
TEST(TextView, TypingAfterASetTextGoesAtItsEnd)
{
    QStringList many;
    for (int i = 1; i <= 40; ++i)
        many << QStringLiteral("第%1行").arg(i);
    const QString cases[] = {
        QStringLiteral("@书友甲: "),
        QString(),
        QStringLiteral("第一行\n第二行\n"),
        many.join(QLatin1Char('\n')),
    };
    // One box serves all the cases, so each also checks that setText() leaves no caret or scroll
    // position behind from the case before.
    platform::TextView box(QRectF(0, 0, 240, 120));
    box.show();
    for (const QString &set : cases) {
        SCOPED_TRACE(set.left(12).toStdString());
        box.setText(QStringLiteral("先前的内容"));
        box.setText(set);
        // Checked before the box gets focus, since using the caret may scroll. With 40 lines in
        // 120 points, a caret moved to the end must not have pulled the view down.
        EXPECT_EQ(box.editor()->verticalScrollBar()->value(), 0);
        EXPECT_FALSE(box.scrollIndicator()->isShowing());
        box.becomeFirstResponder();
        // A commit string is how an input method delivers finished text. sendEvent() handles it
        // before returning, so the text can be read straight after.
        QInputMethodEvent typed;
        typed.setCommitString(QStringLiteral("谢谢"));
        QApplication::sendEvent(box.editor(), &typed);
        EXPECT_EQ(box.text(), set + QStringLiteral("谢谢"));
        box.resignFirstResponder();
    }
}

TEST(ImageCropView, TheCropKeepsItsRatioInsideThePicture)
{
    platform::ImageCropView editor(QRectF(0, 0, 300, 300));
    QImage picture(400, 200, QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.setPixelColor(399, 0, Qt::red);
    editor.setImage(picture);
    // The first crop is the largest centred square: side 200 from the height, left edge at (400 -
    // 200) / 2 = 100.
    EXPECT_EQ(editor.cropRect(), QRectF(100, 0, 200, 200));

    editor.setCropRect(QRectF(350, -20, 120, 60)); // too far right and up, not square
    // The width of 120 is kept and the height made equal to it. The left edge moves back to 400 -
    // 120 = 280, and the top from -20 to 0.
    EXPECT_EQ(editor.cropRect(), QRectF(280, 0, 120, 120));
    const QImage out = editor.output();
    EXPECT_EQ(out.size(), QSize(120, 120));
    // Column 399 of the picture is column 399 - 280 = 119 of the output, so the red pixel proves
    // the crop reaches the last column.
    EXPECT_EQ(out.pixelColor(119, 0), QColor(Qt::red));

    editor.rotateRight(); // the red corner goes to the lower right
    EXPECT_EQ(editor.image().size(), QSize(400, 200));
    // The crop is now measured in the turned picture, 200 wide and 400 high, and starts afresh as
    // the centred square: top at (400 - 200) / 2 = 100.
    EXPECT_EQ(editor.cropRect(), QRectF(0, 100, 200, 200));
    editor.setCropRect(QRectF(0, 200, 200, 200));
    // The turn takes the red pixel from (399, 0) to (199, 399); less the crop's top of 200, that
    // is (199, 199).
    EXPECT_EQ(editor.output().pixelColor(199, 199), QColor(Qt::red));
}

TEST(ImagePicker, APickedFileComesWithItsOrientationAndANonPictureIsRefused)
{
    struct Delegate : platform::ImagePickerControllerDelegate {
        std::optional<platform::PickedMedia> picked;
        int cancelled = 0;
        void imagePickerControllerDidFinishPicking(platform::ImagePickerController *, const platform::PickedMedia &media) override
        {
            picked = media;
        }
        void imagePickerControllerDidCancel(platform::ImagePickerController *) override { ++cancelled; }
    } delegate;
    QTemporaryDir folder;
    QImage picture(8, 4, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QString file = folder.filePath(QStringLiteral("p.png"));
    ASSERT_TRUE(picture.save(file));
    QFile junk(folder.filePath(QStringLiteral("junk.png")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture");
    junk.close();

    platform::ImagePickerController picker;
    picker.setDelegate(&delegate);
    // True means only that the pick has begun. The contents are judged later, and the .png ending
    // does not make the file a picture.
    ASSERT_TRUE(picker.pickFile(junk.fileName()));
    // No events have run since the first pick, so that one is still pending and a second is turned
    // away.
    EXPECT_FALSE(picker.pickFile(file)) << "one pick at a time";
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return testsupport::hudTexts(picker.view()).contains(platform::ImagePickerController::refusedTip()); }));
    EXPECT_FALSE(delegate.picked);
    // The same file that was turned away a moment ago is accepted now: a refusal ends the pick and
    // frees the picker for the next.
    ASSERT_TRUE(picker.pickFile(file));
    ASSERT_TRUE(testsupport::waitUntil([&] { return delegate.picked.has_value(); }));
    EXPECT_EQ(delegate.picked->originalImage.size(), QSize(8, 4));
    EXPECT_EQ(delegate.picked->orientation, QImageIOHandler::TransformationNone);
    // A photo stored on its side comes as stored, with the turn that stands it upright.
    const QString turned = folder.filePath(QStringLiteral("turned.jpg"));
    // EXIF orientation 6 asks for a quarter turn clockwise on display, hence Rotate90 below, while
    // the size stays 8 x 4 because the pixels are not turned.
    ASSERT_TRUE(
        testsupport::writeFile(turned, testsupport::withExifOrientation(testsupport::encodedPicture(picture, "JPEG"), 6)));
    // Without the reset the wait below would end at once on the picture picked before.
    delegate.picked.reset();
    ASSERT_TRUE(picker.pickFile(turned));
    ASSERT_TRUE(testsupport::waitUntil([&] { return delegate.picked.has_value(); }));
    EXPECT_EQ(delegate.picked->originalImage.size(), QSize(8, 4));
    EXPECT_EQ(delegate.picked->orientation, QImageIOHandler::TransformationRotate90);
    picker.cancel();
    // The count covers the whole test, so neither the refused file nor the finished picks may have
    // been reported as a cancellation.
    EXPECT_EQ(delegate.cancelled, 1);
    EXPECT_FALSE(platform::ImagePickerController::isSourceTypeAvailable(platform::ImagePickerController::SourceType::Camera));
}

} // namespace
