#include "data/RecordCodec.h"

namespace recordcodec {

QString FieldPath::text() const
{
    QString out;
    const int n = qMin(m_depth, kMax);
    for (int i = 0; i < n; ++i) {
        if (i > 0)
            out += QLatin1Char('.');
        out += QLatin1String(m_parts[i].name);
        if (m_parts[i].index >= 0)
            out += QStringLiteral("[%1]").arg(m_parts[i].index);
    }
    return out;
}

void WriteContext::writeText(const QString &text)
{
    const bool wasOk = writer.ok();
    writer.writeString(text);
    if (wasOk && !writer.ok() && failure.isEmpty()) {
        // Name the field only now: building names for every text of a large roster costs too much.
        const QString where = blockLabel.isEmpty() ? path.text()
                                                   : QStringLiteral("%1 %2").arg(blockLabel, path.text());
        platform::BinaryWriter probe;
        probe.writeString(text, where);
        failure = probe.failureMessage();
    }
}

void writeValue(WriteContext &c, const platform::VbVariant &v)
{
    if (v.type() == platform::VbVariant::String) {
        c.writer.writeInteger(platform::VbVariant::String);
        c.writeText(v.value().toString());
        return;
    }
    c.writer.writeVariant(v);
}

}  // namespace recordcodec
