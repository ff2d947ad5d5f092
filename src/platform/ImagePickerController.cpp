#include "platform/ImagePickerController.h"

#include "platform/PictureDecoding.h"
#include "platform/SystemLanguage.h"
#include "platform/View.h"

#include <QFileDialog>
#include <QImageReader>
#include <QStandardPaths>

namespace platform {

namespace {

constexpr bool cameraAvailable = false;
constexpr bool libraryAvailable = true;
QString libraryFolder;

} // namespace

bool ImagePickerController::isSourceTypeAvailable(SourceType type)
{
    return type == SourceType::Camera ? cameraAvailable : libraryAvailable;
}

bool ImagePickerController::isCameraDeviceAvailable(CameraDevice)
{
    return cameraAvailable;
}

void ImagePickerController::setLibraryFolder(const QString &folder)
{
    libraryFolder = folder;
}

ImagePickerController::ImagePickerController(QObject *parent) : ViewController(parent)
{
}

void ImagePickerController::viewDidLoad()
{
    view()->setBackgroundColor(Qt::white);
    const QString folder = libraryFolder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)
                                                   : libraryFolder;
    // Qt's own texts of the dialog come in the system's language; the filter is ours.
    const QString pictures = SystemLanguage::script() == SystemLanguage::Script::Traditional ? QStringLiteral("圖片")
                                                                                             : QStringLiteral("图片");
    m_dialog = new QFileDialog(view(), QString(), folder,
                               pictures + QStringLiteral(" (*.png *.jpg *.jpeg *.bmp *.gif *.webp)"));
    m_dialog->setOption(QFileDialog::DontUseNativeDialog);
    m_dialog->setWindowFlags(Qt::Widget);
    m_dialog->setFileMode(QFileDialog::ExistingFile);
    fitDialogToPhone();
    connect(m_dialog, &QFileDialog::fileSelected, this, [this](const QString &path) {
        if (!pickFile(path))
            m_dialog->show(); // a file that is no picture: the dialog stays for another choice
    });
    connect(m_dialog, &QFileDialog::rejected, this, &ImagePickerController::cancel);
    m_dialog->show();
    viewDidLayoutSubviews();
}

void ImagePickerController::fitDialogToPhone()
{
    // A desktop dialog asks for more width than a phone has: the places beside the files
    // and the columns of size, kind and date go, the names show in one list, and the
    // filter shows its name without its patterns.
    m_dialog->setViewMode(QFileDialog::List);
    m_dialog->setOption(QFileDialog::HideNameFilterDetails);
    if (auto *places = m_dialog->findChild<QWidget *>(QStringLiteral("sidebar")))
        places->hide();
    m_dialog->setMinimumSize(0, 0);
}

void ImagePickerController::viewDidLayoutSubviews()
{
    if (m_dialog)
        m_dialog->setGeometry(view()->rect().adjusted(0, 20, 0, 0));
}

bool ImagePickerController::pickFile(const QString &path)
{
    QImageReader reader(path);
    reader.setAutoTransform(false);
    PickedMedia media;
    media.path = path;
    media.orientation = reader.transformation();
    if (PictureDecoding::acceptable(reader))
        media.originalImage = reader.read();
    if (media.originalImage.isNull())
        return false;
    if (m_delegate)
        m_delegate->imagePickerControllerDidFinishPicking(this, media);
    return true;
}

void ImagePickerController::cancel()
{
    if (m_delegate)
        m_delegate->imagePickerControllerDidCancel(this);
}

} // namespace platform
