/*
 * Prepares the process for a fuzz target and turns its input into JSON. setUp must run before
 * scratchFolder, whose path lies under the sandbox root set there.
 */
#include "FuzzSupport.h"

#include "platform/Sandbox.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>
#include <QTemporaryDir>

namespace fuzzsupport {

void setUp()
{
    // The static's initialiser runs once, so setUp can be called for each input.
    static const bool done = [] {
        // QCoreApplication keeps referring to argc and argv, so they must outlive this lambda.
        static int argc = 1;
        static char name[] = "lintrove_fuzz";
        static char *argv[] = {name, nullptr};
        new QCoreApplication(argc, argv);
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
        static QTemporaryDir root;
        platform::Sandbox::setRoot(root.path());
        return true;
    }();
    Q_UNUSED(done);
}

QString scratchFolder(const QString &name)
{
    const QString path = QDir(platform::Sandbox::tmpPath()).filePath(name);
    platform::Sandbox::ensureDir(path);
    return path;
}

std::optional<QVariant> json(const uint8_t *data, size_t size)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes(data, size), &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    return document.toVariant();
}

} // namespace fuzzsupport
