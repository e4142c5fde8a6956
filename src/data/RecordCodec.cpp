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
    bool encoded = false;
    encodeTextInto(text, scratch, &encoded);
    if (encoded && scratch.size() <= 0xFFFF) {
        writer.writeStringBytes(scratch);
        return;
    }
    // Let the writer record the failure (it writes an empty text in its place).
    writer.writeString(text);
    if (failure.isEmpty()) {
        // Name the field only now: building names for every text of a large roster costs too much.
        QString record = blockLabel;
        if (blockNumber > 0)
            record += QStringLiteral(" %1件目").arg(blockNumber);
        QString field = path.text();
        const QString label = FieldLabel(blockLabel, path.first());
        if (!label.isEmpty())
            field = QStringLiteral("%1（%2）").arg(label, field);
        const QString where = record.isEmpty() ? field : QStringLiteral("%1 %2").arg(record, field);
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
