#pragma once
// One simplified/traditional Chinese converter of OpenCC, made from one of the
// converter configurations shipped with the application's resources.

#include <QString>

#include <memory>

class OpenCCService {
public:
    // 0 (and anything above 9) simplified to traditional; 1..9 the other directions
    // and regional variants (configurationFile() names them).
    explicit OpenCCService(unsigned converterType = 0);
    // A converter made from the configurations in `resourceDir` (a test's own copy).
    OpenCCService(unsigned converterType, const QString &resourceDir);
    ~OpenCCService();
    OpenCCService(const OpenCCService &) = delete;
    OpenCCService &operator=(const OpenCCService &) = delete;

    static QString configurationFile(unsigned converterType);

    // False when the configuration or a dictionary it names could not be loaded;
    // convert() then answers its argument.
    bool isValid() const;

    // The text converted. A text the converter cannot take (unpaired surrogate halves,
    // a converter failure) comes back as it was given: never lost, never garbled.
    // Safe to call from several threads at once.
    QString convert(const QString &text) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
