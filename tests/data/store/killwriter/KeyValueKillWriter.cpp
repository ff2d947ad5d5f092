// Saves a reading position again and again into the key-value file named by its
// argument, each save a new picture index, and prints every index once its save has
// returned, until it is killed. KeyValue.ASaveThatReturnedSurvivesAKillMidWrite kills it.
#include "data/store/KeyValueTableStore.h"

#include <QCoreApplication>
#include <QVariantMap>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    KeyValueTableStore store(QString::fromLocal8Bit(argv[1]));
    store.setCreatesTables(true);
    for (qint64 index = 1;; ++index) {
        const QVariantMap record{{QStringLiteral("picIndex"), index}, {QStringLiteral("pathName"), QStringLiteral("c1")}};
        if (!store.putObject(record, QStringLiteral("501_0"), QStringLiteral("comics_Reading_Record")))
            return 1;
        std::printf("%lld\n", static_cast<long long>(index));
        std::fflush(stdout);
    }
}
