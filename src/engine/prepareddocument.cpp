#include "engine/prepareddocument.h"

namespace engine {

QString resolvePageCounters(const QString &counterTemplate, int pageIndex, int pageCount)
{
    QString text = counterTemplate;
    text.replace(QStringLiteral("[PAGE#]"), QString::number(pageIndex + 1));
    text.replace(QStringLiteral("[TOTALPAGES#]"), QString::number(pageCount));
    return text;
}

} // namespace engine
