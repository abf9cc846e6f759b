#include "engine/layout/tablefit.h"

#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace engine {
namespace {

void fitTablesIn(QTextFrame *frame, qreal widthUnits)
{
    for (QTextFrame *child : frame->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(child)) {
            QTextTableFormat format = table->format();
            const QList<QTextLength> constraints = format.columnWidthConstraints();
            qreal fixed = 0;
            int fixedCount = 0;
            for (const QTextLength &length : constraints) {
                if (length.type() == QTextLength::FixedLength) {
                    fixed += length.rawValue();
                    ++fixedCount;
                }
            }
            // What borders and padding take besides the columns' own widths.
            const qreal chrome = 2 * (format.border() + format.margin()) +
                                table->columns() * (format.cellSpacing() + 2 * format.cellPadding());
            if (fixedCount > 0 && fixed + chrome > widthUnits) {
                // Shares of the table's width in the columns' proportions;
                // columns without a width of their own get an average share.
                const qreal average = fixed / fixedCount;
                qreal total = 0;
                QList<qreal> shares;
                for (int column = 0; column < table->columns(); ++column) {
                    const bool known = column < constraints.size() &&
                                       constraints[column].type() == QTextLength::FixedLength;
                    shares << (known ? constraints[column].rawValue() : average);
                    total += shares.back();
                }
                QList<QTextLength> widths;
                for (qreal share : shares)
                    widths << QTextLength(QTextLength::PercentageLength, 100 * share / total);
                format.setColumnWidthConstraints(widths);
                format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
                table->setFormat(format);
            }
        }
        fitTablesIn(child, widthUnits);
    }
}

} // namespace

void fitTablesToWidth(QTextDocument &document, qreal widthUnits)
{
    fitTablesIn(document.rootFrame(), widthUnits);
}

} // namespace engine
