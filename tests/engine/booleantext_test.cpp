#include "enginetestsupport.h"

#include "engine/booleantext.h"
#include "engine/template/templatereader.h"

#include <gtest/gtest.h>

using namespace enginetest;

namespace {

struct Word {
    const char *text;
    std::optional<bool> value;
};

// Every spelling a person may use for yes or no, and some that are neither.
const Word kWords[] = {
    {"true", true},   {"TRUE", true},   {" yes ", true},  {"Yes", true},   {"on", true},     {"1", true},
    {"false", false}, {"False", false}, {"no", false},    {" NO", false},  {"off", false},   {"0", false},
    {"", std::nullopt}, {"ja", std::nullopt}, {"2", std::nullopt}, {"vielleicht", std::nullopt},
};

} // namespace

TEST(BooleanText, YesAndNoInEverySpelling)
{
    for (const Word &w : kWords) {
        SCOPED_TRACE(w.text);
        EXPECT_EQ(engine::booleanFromText(QString::fromLatin1(w.text)), w.value);
    }
}

// A template's yes-or-no attributes read the same words; one that is
// neither is an error naming the attribute.
TEST(BooleanText, TemplateAttributesTakeTheSameWords)
{
    for (const Word &w : kWords) {
        SCOPED_TRACE(w.text);
        const engine::TemplateReadResult read = engine::readTemplateData(
            pageTemplate(QStringLiteral("<masterdata name=\"M\" height=\"10\" visible=\"%1\"/>")
                             .arg(QString::fromLatin1(w.text)))
                .toUtf8(),
            "t.fr3");
        ASSERT_EQ(read.ok, w.value.has_value()) << qPrintable(read.error.text());
        if (w.value)
            EXPECT_EQ(read.reportTemplate.pages.at(0).bands.at(0).visible, *w.value);
        else
            EXPECT_TRUE(read.error.message.contains("visible"));
    }
}
