#pragma once

#include <QString>
#include <array>

// The eleven texts of the title page, in their fixed order. The keys are the
// names under which report files and "rpOptions.txt" store them.
struct TitlePageData {
    static constexpr int kCount = 11;
    static constexpr int kPicturePath = 10;
    std::array<QString, kCount> values;

    static const std::array<const char *, kCount> &keys();
    QString &operator[](int i) { return values.at(i); }
    const QString &operator[](int i) const { return values.at(i); }
    bool operator==(const TitlePageData &) const = default;
};

// The sample values the program starts with; the picture is
// sampleTitlePicture(programDir).
TitlePageData defaultTitlePageData(const QString &programDir);

// The installation's sample picture: the program directory (where
// "Programm/" and "images/" lie, in every layout) + "/images/Muster.jpg".
QString sampleTitlePicture(const QString &programDir);

// The one way in for a value that is stored on one line of a key file (the
// title-page fields, the report file's values): every line break (CR, LF,
// CR LF, the Unicode separators) and other control character becomes a
// blank, so that a pasted break can neither cut the value nor start a key
// of its own.
QString singleLineValue(const QString &text);
