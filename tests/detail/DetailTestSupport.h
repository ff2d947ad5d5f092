#pragma once
// Shared pieces of the detail tests: the client against the fixture service (signed in
// or not), the requests it saw, and a view model whose outputs are written down in the
// order they came.

#include "../BookShelf/ShelfTestSupport.h"
#include "../library/StoreFrontTestSupport.h"

#include "detail/phone/NovelDetailViewModel.h"

#include <QVariantMap>

#include <memory>

namespace detailtest {

using storefronttest::countOf;
using storefronttest::requestLines;
using storefronttest::useFixture;

// Everything a view model says, in order: "report 1/1", "fail", "mark 1", "count 2" ...
struct Watched {
    std::shared_ptr<NovelDetailViewModel> model;
    QStringList events;
    QList<QVariantMap> results; // every action result, in order
    QStringList failTexts;

    explicit Watched(qint64 novelId) : model(std::make_shared<NovelDetailViewModel>(novelId))
    {
        model->setLoadSuccessBlock([this](const QVariantMap &report) {
            events << QStringLiteral("report %1/%2").arg(report.value("code").toLongLong()).arg(report.value("type").toLongLong());
        });
        model->loadFailSignal().subscribe([this](const QString &text) {
            events << QStringLiteral("fail");
            failTexts << text;
        });
        model->loadNovelSignal().subscribe([this](bool) { events << QStringLiteral("details"); });
        const auto result = [this](const char *name) {
            return [this, name](const QVariantMap &value) {
                events << QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(value.value("code").toLongLong());
                results << value;
            };
        };
        model->addMarkSignal().subscribe(result("mark"));
        model->addToPocketSignal().subscribe(result("pocket"));
        model->payBounsSignal().subscribe(result("bonus"));
        model->payTicketSignal().subscribe(result("ticket"));
        model->addPointSignal().subscribe(result("point"));
        model->addCountUpSignal().subscribe([this](qint64 type) { events << QStringLiteral("count %1").arg(type); });
    }

    int count(const QString &event) const { return int(events.count(event)); }
    bool saw(const QString &event) const { return events.contains(event); }
};

} // namespace detailtest
