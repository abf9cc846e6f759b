#include "engine/layout/hyphenation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QtDebug>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include <hyphen.h>

namespace engine {
namespace {

// German rules: at least two letters on either side of a break, in each part
// of a compound too.
constexpr int kLeftMin = 2;
constexpr int kRightMin = 2;
// Words longer than this are no German words (and libhyphen's buffers are
// sized by the caller): such a token is left whole.
constexpr int kLongestHyphenatedWord = 100;
// Distinct words kept per thread before the cache starts over: far more than
// a report holds, little memory.
constexpr int kCachedWords = 200000;

struct Patterns {
    std::mutex mutex;
    QString chosenPath;    // set by setHyphenationPatternFile, else the candidates
    HyphenDict *dict = nullptr;
    bool tried = false;
    std::atomic<int> generation{0}; // changes when other patterns are chosen
};

Patterns &patterns()
{
    static Patterns instance;
    return instance;
}

HyphenDict *loadPatterns(const QString &path)
{
    // libhyphen opens by a narrow path; on Windows that would lose every
    // letter outside the system code page of the installation folder.
#ifdef Q_OS_WIN
    FILE *file = _wfopen(reinterpret_cast<const wchar_t *>(path.utf16()), L"rb");
#else
    FILE *file = std::fopen(QFile::encodeName(path).constData(), "rb");
#endif
    if (!file)
        return nullptr;
    HyphenDict *dict = hnj_hyphen_load_file(file);
    std::fclose(file);
    return dict;
}

// The loaded patterns, loading them on first use; null without them.
HyphenDict *dictionary()
{
    Patterns &p = patterns();
    std::lock_guard lock(p.mutex);
    if (p.tried)
        return p.dict;
    p.tried = true;
    const QStringList candidates = p.chosenPath.isEmpty() ? hyphenationPatternCandidates() : QStringList{p.chosenPath};
    for (const QString &path : candidates) {
        if (QFileInfo(path).isFile() && (p.dict = loadPatterns(path)))
            return p.dict;
    }
    qWarning().noquote() << QStringLiteral("Warnung: Die Trennmuster für die deutsche Silbentrennung "
                                           "(hyph_de_DE.dic) fehlen oder sind unlesbar (gesucht: %1). "
                                           "Texte werden ohne Silbentrennung gesetzt.")
                                .arg(QDir::toNativeSeparators(candidates.join(QStringLiteral(", "))));
    return nullptr;
}

std::vector<int> hyphenate(HyphenDict *dict, QStringView word)
{
    // The patterns are Latin-1 and lower case; callers pass letters of
    // Latin-1 only.
    QByteArray latin1 = word.toString().toLower().toLatin1();
    const int size = int(latin1.size());
    QByteArray hyphens(size + 5, '\0');
    char **rep = nullptr;
    int *pos = nullptr;
    int *cut = nullptr;
    std::vector<int> points;
    if (hnj_hyphen_hyphenate3(dict, latin1.constData(), size, hyphens.data(), nullptr, &rep, &pos, &cut, kLeftMin,
                              kRightMin, kLeftMin, kRightMin) == 0) {
        for (int i = kLeftMin - 1; i < size - kRightMin; ++i) {
            // An odd number: a break after letter i. A break that changes
            // letters (old spellings such as "Schiffahrt") is left out: a
            // soft hyphen can only add the hyphen.
            if ((hyphens[i] & 1) && !(rep && rep[i]))
                points.push_back(i + 1);
        }
    }
    if (rep) {
        for (int i = 0; i < size; ++i)
            std::free(rep[i]);
        std::free(rep);
    }
    std::free(pos);
    std::free(cut);
    return points;
}

} // namespace

void setHyphenationPatternFile(const QString &path)
{
    Patterns &p = patterns();
    std::lock_guard lock(p.mutex);
    if (p.tried && p.chosenPath == path)
        return;
    if (p.dict)
        hnj_hyphen_free(p.dict);
    p.dict = nullptr;
    p.tried = false;
    p.chosenPath = path;
    ++p.generation;
}

QStringList hyphenationPatternCandidates()
{
    const QString program = QCoreApplication::applicationDirPath();
    const QString file = QStringLiteral("hyph_de_DE.dic");
    return {QDir::cleanPath(program + QStringLiteral("/hyphen/") + file),
            QDir::cleanPath(program + QStringLiteral("/../hyphen/") + file),
            QDir::cleanPath(program + QStringLiteral("/../share/brixtal/hyphen/") + file)};
}

bool hyphenationAvailable()
{
    return dictionary() != nullptr;
}

std::vector<int> wordBreakPoints(QStringView word)
{
    if (word.size() > kLongestHyphenatedWord)
        return {};
    thread_local QHash<QString, std::vector<int>> cache;
    thread_local int cacheGeneration = -1;
    if (const int generation = patterns().generation; generation != cacheGeneration) {
        cache.clear();
        cacheGeneration = generation;
    }
    const QString key = word.toString();
    if (const auto found = cache.constFind(key); found != cache.constEnd())
        return *found;
    HyphenDict *dict = dictionary();
    std::vector<int> points = dict ? hyphenate(dict, word) : std::vector<int>{};
    if (cache.size() >= kCachedWords)
        cache.clear();
    cache.insert(key, points);
    return points;
}

} // namespace engine
