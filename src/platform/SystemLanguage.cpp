#include "platform/SystemLanguage.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace platform::SystemLanguage {

namespace {

Script current = Script::Simplified;
// Belongs to the application object, so it goes with it.
QPointer<QTranslator> installed;

} // namespace

bool useChinese(Script script, const QString &folder)
{
    current = script;
    auto *application = QCoreApplication::instance();
    if (!application)
        return false;
    const QString name = script == Script::Traditional ? QStringLiteral("qtbase_zh_TW") : QStringLiteral("qtbase_zh_CN");
    const QString directory = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    auto *translator = new QTranslator(application);
    if (!translator->load(name, directory)) {
        qWarning() << "SystemLanguage: no" << name << "in" << directory << "- Qt's own texts stay as they are";
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed.data();
    }
    installed = translator;
    return true;
}

Script script()
{
    return current;
}

} // namespace platform::SystemLanguage
