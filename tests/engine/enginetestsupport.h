#pragma once

#include "engine/prepareddocument.h"
#include "engine/report.h"

#include <QByteArray>
#include <QColor>
#include <QIODevice>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Helpers for the engine tests: templates written from XML snippets, and a
// readable view of where prepared items ended up.
namespace enginetest {

// A complete template: one page, by default A4 with 10 mm margins.
QString pageTemplate(const QString &bands, const QString &pageAttributes = {});

// Writes text to dir/name and returns the path.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &content);

// Loads XML into the report through a temporary file; fails the test on error.
void loadXml(engine::Report &report, const QTemporaryDir &dir, const QString &xml);

// rtf read as a custom text into the rich view of the custom-text template,
// and the report prepared; fails the test where any step fails.
void prepareCustomText(engine::Report &report, const QByteArray &rtf);

// The text an item shows on its page (the slice of its document).
QString itemText(const engine::PreparedItem &item);

// Finds the items of a name on a page.
std::vector<const engine::PreparedItem *> itemsNamed(const engine::PreparedPage &page, const QString &name);

// Runs an external program, returns its standard output (empty on failure).
QString runTool(const QString &program, const QStringList &arguments, int *exitCode = nullptr);

// The image as the bytes of a file of the format ("PNG", "JPG", "BMP").
QByteArray encoded(const QImage &image, const char *format);

// A picture of one colour as PNG bytes, as an RTF text embeds it.
QByteArray solidPng(const QSize &size, const QColor &colour);

// A device that takes limit bytes and refuses the rest, as a full disk does.
class FullDevice : public QIODevice {
public:
    explicit FullDevice(qint64 limit) : m_limit(limit) { open(QIODevice::WriteOnly); }
    qint64 taken() const { return m_taken; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 len) override
    {
        if (m_taken + len > m_limit) {
            setErrorString(QStringLiteral("kein Speicherplatz"));
            return -1;
        }
        m_taken += len;
        return len;
    }

private:
    qint64 m_limit;
    qint64 m_taken = 0;
};

// Top of the page body in screen units for a 10 mm margin.
constexpr qreal kMargin10 = 10 * 96 / 25.4;

} // namespace enginetest
