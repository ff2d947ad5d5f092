#include "foundation/values/RecordFields.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

using RecordFields::Integers;
using RecordFields::Texts;
using RecordFields::Truths;

namespace {

// The value of "v" in a JSON object, as the readers get it; "absent" for no key.
QVariant decoded(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(R"({"v": )") + json + "}").toVariant().toMap().value("v");
}

} // namespace

// The three readers' rules side by side: where a row differs, so did the readers.
TEST(RecordFields, IntegersUnderEachRule)
{
    struct Case {
        const char *json;
        qint64 converted, countOrFraction, lenient;
    };
    const Case cases[] = {
        {"12", 12, 12, 12},       {R"("12")", 12, 12, 12}, {R"("12.5")", 0, 12, 12}, {"12.7", 13, 13, 12},
        {R"("12abc")", 0, 0, 12}, {"true", 1, 1, 1},       {"null", 0, 0, 0},        {"[1]", 0, 0, 0},
        {R"({"a": 1})", 0, 0, 0}, {"-3", -3, -3, -3},      {R"("")", 0, 0, 0},
    };
    for (const Case &c : cases) {
        const QVariant value = decoded(c.json);
        EXPECT_EQ(RecordFields::integer(value, Integers::Converted), c.converted) << c.json;
        EXPECT_EQ(RecordFields::integer(value, Integers::CountOrFraction), c.countOrFraction) << c.json;
        EXPECT_EQ(RecordFields::integer(value, Integers::Lenient), c.lenient) << c.json;
    }
    for (Integers rule : {Integers::Converted, Integers::CountOrFraction, Integers::Lenient})
        EXPECT_EQ(RecordFields::integer(QVariant(), rule), 0);
}

TEST(RecordFields, TextsUnderEachRule)
{
    struct Case {
        const char *json;
        const char *textOnly, *anyScalar, *textOrNumber; // nullptr: a null text
    };
    const Case cases[] = {
        {R"("a")", "a", "a", "a"},          {R"("")", "", "", ""},
        {"12", nullptr, "12", "12"},        {"1.5", nullptr, "1.5", "1.5"},
        {"true", nullptr, "true", "1"},     {"null", nullptr, nullptr, nullptr},
        {"[1]", nullptr, nullptr, nullptr}, {R"({"a": 1})", nullptr, nullptr, nullptr},
    };
    const auto expectText = [](const QString &text, const char *expected, const char *json, const char *rule) {
        if (expected)
            EXPECT_EQ(text, QString::fromUtf8(expected)) << json << " " << rule;
        else
            EXPECT_TRUE(text.isNull()) << json << " " << rule << " gave " << text.toStdString();
    };
    for (const Case &c : cases) {
        const QVariant value = decoded(c.json);
        expectText(RecordFields::text(value, Texts::TextOnly), c.textOnly, c.json, "TextOnly");
        expectText(RecordFields::text(value, Texts::AnyScalar), c.anyScalar, c.json, "AnyScalar");
        expectText(RecordFields::text(value, Texts::TextOrNumber), c.textOrNumber, c.json, "TextOrNumber");
    }
    for (Texts rule : {Texts::TextOnly, Texts::AnyScalar, Texts::TextOrNumber})
        EXPECT_TRUE(RecordFields::text(QVariant(), rule).isNull());
}

TEST(RecordFields, TruthsUnderEachRule)
{
    struct Case {
        const char *json;
        bool converted, lenient;
    };
    const Case cases[] = {
        {"true", true, true},     {"false", false, false},  {"1", true, true},        {"0", false, false},
        {"0.5", true, true},      {R"("1")", true, true},   {R"("0")", false, false}, {R"("false")", false, false},
        {R"("no")", true, false}, {R"("00")", true, false}, {R"("yes")", true, true}, {R"("")", false, false},
        {"null", false, false},   {"[1]", false, false},
    };
    for (const Case &c : cases) {
        const QVariant value = decoded(c.json);
        EXPECT_EQ(RecordFields::truth(value, Truths::Converted), c.converted) << c.json;
        EXPECT_EQ(RecordFields::truth(value, Truths::Lenient), c.lenient) << c.json;
    }
}

TEST(RecordFields, OnlyListsReadAsLists)
{
    EXPECT_EQ(RecordFields::list(decoded(R"([1, "a"])")), (QVariantList{1, QStringLiteral("a")}));
    EXPECT_EQ(RecordFields::list(QVariant(QStringList{QStringLiteral("a")})), QVariantList{QStringLiteral("a")});
    for (const char *json : {"null", R"("a")", "1", R"({"a": 1})"})
        EXPECT_FALSE(RecordFields::list(decoded(json)).has_value()) << json;
    EXPECT_FALSE(RecordFields::list(QVariant()).has_value());
}
