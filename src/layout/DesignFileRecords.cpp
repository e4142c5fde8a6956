#include "layout/DesignFileRecords.h"

#include "layout/mdlDesignFileIOBasic.h"
#include "layout/mdlDgFileConvert.h"
#include "platform/BinaryCodec.h"
#include "platform/Cp932.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <cmath>
#include <limits>

using platform::BinaryReader;
using platform::BinaryWriter;

namespace DesignFileRecords {

namespace {

// The tag and one-dimensional descriptor before a picture's bytes: a variant holding a byte array.
constexpr qint16 kByteArrayTag = 0x2011;

// Smallest size of each record, for checking a count against the bytes that remain.
constexpr qint64 kPageRecMin = 26;
constexpr qint64 kLineRecMin = 26;
constexpr qint64 kWakuRecMin = 61;
constexpr qint64 kChkRecMin = 63;
constexpr qint64 kPicRecMin = 42;
constexpr qint64 kCirRecMin = 38;

qint64 labelRecMin(RecordVersion v)
{
    return v == RecordVersion::V81 ? 60 : v == RecordVersion::V40 ? 52 : 56;
}
qint64 dataRecMin(RecordVersion v)
{
    return (v == RecordVersion::V81 || v == RecordVersion::V80) ? 71 : v == RecordVersion::V50 ? 67 : 63;
}
qint64 squareRecMin(RecordVersion v) { return v == RecordVersion::V40 ? 28 : 32; }

bool hasReduce(RecordVersion v) { return v == RecordVersion::V81; }
bool dataHasReduce(RecordVersion v) { return v == RecordVersion::V81 || v == RecordVersion::V80; }
bool hasDirect(RecordVersion v) { return v != RecordVersion::V40; }
bool hasPattern(RecordVersion v) { return v != RecordVersion::V40; }
bool hasCircles(RecordVersion v) { return v != RecordVersion::V40; }

// Layouts repeat the same few texts (font names, captions) thousands of times; converting each one
// afresh costs more than the rest of the file. Text of plain ASCII is the same in code page 932.
bool isAscii(const QByteArray &b)
{
    for (char c : b)
        if (uchar(c) >= 0x80)
            return false;
    return true;
}

bool isAscii(const QString &s)
{
    for (QChar c : s)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

constexpr int kCodecCacheLimit = 4096;

// Reading: each field into its member, converted from the field's type.
class FieldReader {
public:
    explicit FieldReader(BinaryReader &r) : m_r(r) {}
    static constexpr bool reading = true;

    void i32(int32_t &v, const char *) { v = m_r.readLong(); }
    void i16(int32_t &v, const char *) { v = m_r.readInteger(); }
    void i16(int16_t &v, const char *) { v = m_r.readInteger(); }
    void u8(int32_t &v, const char *) { v = m_r.readByte(); }
    void u8(uint8_t &v, const char *) { v = m_r.readByte(); }
    void f32(float &v, const char *) { v = m_r.readSingle(); }
    void flag(bool &v, const char *) { v = m_r.readBoolean(); }
    void text(QString &v, const char *)
    {
        const QByteArray bytes = m_r.readStringBytes();
        if (isAscii(bytes)) {
            v = QString::fromLatin1(bytes);
            return;
        }
        auto it = m_decoded.constFind(bytes);
        if (it != m_decoded.constEnd()) {
            v = *it;
            return;
        }
        v = platform::cp932::decode(bytes);
        if (m_decoded.size() >= kCodecCacheLimit)
            m_decoded.clear();
        m_decoded.insert(bytes, v);
    }
    void spare() { m_r.readByte(); }
    // The box width is stored as a Single and held as a whole number: rounded half to even. A value
    // with no whole-number form leaves the member as it was.
    void wholeSingle(int32_t &v, const char *)
    {
        const float f = m_r.readSingle();
        if (!std::isfinite(f))
            return;
        const double rounded = std::nearbyint(double(f));
        if (rounded < double(std::numeric_limits<int32_t>::min()) || rounded > double(std::numeric_limits<int32_t>::max()))
            return;
        v = int32_t(rounded);
    }
    void picture(std::shared_ptr<StdPicture> &pic)
    {
        const qint16 tag = m_r.readInteger();
        const qint16 dims = m_r.readInteger();
        const qint32 length = m_r.readLong();
        m_r.readLong();  // lower bound
        if (!m_r.ok())
            return;
        if (tag != kByteArrayTag || dims != 1 || length < 0 || !m_r.canHold(length, 1)) {
            m_r.markMalformed();
            return;
        }
        const QByteArray bytes = m_r.readBytes(length);
        pic = bytes.isEmpty() ? nullptr : StdPicture::fromStoredBytes(bytes);
    }

private:
    BinaryReader &m_r;
    QHash<QByteArray, QString> m_decoded;
};

// Writing: each member into its field. A value its field cannot hold refuses the save (the first
// one is remembered) rather than being cut.
class FieldWriter {
public:
    explicit FieldWriter(BinaryWriter &w) : m_w(w) {}
    static constexpr bool reading = false;

    void i32(const int32_t &v, const char *) { m_w.writeLong(v); }
    void i16(const int32_t &v, const char *name)
    {
        if (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max())
            overflow(name);
        m_w.writeInteger(int16_t(v));
    }
    void i16(const int16_t &v, const char *) { m_w.writeInteger(v); }
    void u8(const int32_t &v, const char *name)
    {
        if (v < 0 || v > 255)
            overflow(name);
        m_w.writeByte(uint8_t(v));
    }
    void u8(const uint8_t &v, const char *) { m_w.writeByte(v); }
    void f32(const float &v, const char *) { m_w.writeSingle(v); }
    void flag(const bool &v, const char *) { m_w.writeBoolean(v); }
    void text(const QString &v, const char *name)
    {
        if (isAscii(v) && v.size() <= 0xFFFF) {
            m_w.writeStringBytes(v.toLatin1());
            return;
        }
        auto it = m_encoded.constFind(v);
        if (it != m_encoded.constEnd()) {
            m_w.writeStringBytes(*it);
            return;
        }
        bool ok = false;
        const QByteArray bytes = platform::cp932::encode(v, &ok);
        if (ok && bytes.size() <= 0xFFFF) {
            if (m_encoded.size() >= kCodecCacheLimit)
                m_encoded.clear();
            m_encoded.insert(v, bytes);
            m_w.writeStringBytes(bytes);
            return;
        }
        // Let the writer refuse it the way it refuses every such text.
        const bool wasOk = m_w.ok();
        m_w.writeString(v);
        if (wasOk && !m_w.ok())
            m_textField = describe(name);
    }
    void spare() { m_w.writeByte(0); }
    void wholeSingle(const int32_t &v, const char *) { m_w.writeSingle(float(v)); }
    void picture(const std::shared_ptr<StdPicture> &pic)
    {
        const QByteArray bytes = pic ? pic->storedBytes() : QByteArray();
        m_w.writeInteger(kByteArrayTag);
        m_w.writeInteger(1);
        m_w.writeLong(qint32(bytes.size()));
        m_w.writeLong(0);
        m_w.writeBytes(bytes);
    }

    // Where the fields being written belong, for the failure message.
    QString sheetName;
    int page = 0;
    const char *kind = nullptr;

    DesignFileResult result() const
    {
        if (!m_overflowField.isEmpty())
            return DesignFileResult::failure(designfile::ErrOverflow,
                                             QStringLiteral("「%1」の値が大きすぎるため保存できません。").arg(m_overflowField));
        if (!m_w.ok()) {
            const QString field = m_textField.isEmpty() ? QStringLiteral("（不明な項目）") : m_textField;
            const QString text = m_w.failure() == BinaryWriter::Failure::TooLong
                ? QStringLiteral("「%1」の文字数が多すぎるため保存できません。\n内容を短くしてから保存してください。")
                : QStringLiteral("「%1」に保存できない文字が含まれています。\n該当する文字を変更してから保存してください。");
            return DesignFileResult::failure(designfile::ErrOverflow, text.arg(field));
        }
        return DesignFileResult::success();
    }
    bool failed() const { return !m_overflowField.isEmpty() || !m_w.ok(); }

    void overflowCount(const char *what)
    {
        if (m_overflowField.isEmpty())
            m_overflowField = describe(what);
    }

private:
    QString describe(const char *name) const
    {
        QString where = QStringLiteral("シート「%1」").arg(sheetName);
        if (page > 0)
            where += QStringLiteral(" %1ページ").arg(page);
        if (kind)
            where += QStringLiteral(" %1").arg(QString::fromUtf8(kind));
        return where + QStringLiteral(" の ") + QString::fromLatin1(name);
    }
    void overflow(const char *name)
    {
        if (m_overflowField.isEmpty())
            m_overflowField = describe(name);
    }

    BinaryWriter &m_w;
    QHash<QString, QByteArray> m_encoded;
    QString m_overflowField;
    QString m_textField;
};

// A fresh member for reading, the stored one (or an empty stand-in) for writing.
template <class T>
T &ensure(std::shared_ptr<T> &p)
{
    if (!p)
        p = std::make_shared<T>();
    return *p;
}
template <class T>
const T &ensure(const std::shared_ptr<T> &p)
{
    static const T empty;
    return p ? *p : empty;
}

// ---- the records, fields in file order ------------------------------------------------------

template <class IO, class S>
void sheetRec(IO &io, S &s)
{
    io.text(s.Name, "Name");
    io.i32(s.SizeNo, "SizeNo");
    auto &size = ensure(s.SIZE);
    io.i32(size.cx, "SizeCx");
    io.i32(size.cy, "SizeCy");
    io.i32(s.ShType, "ShType");
    io.i32(s.PrtMode, "PrtMode");
    io.i32(s.PrtPosiX, "PrtPosiX");
    io.i32(s.PrtPosiY, "PrtPosiY");
    io.i32(s.MainShNo, "MainShNo");
    io.i32(s.MaxPage, "MaxPage");
    auto &margin = ensure(s.Margin);
    io.f32(margin.X, "MarginX");
    io.f32(margin.Y, "MarginY");
    io.i32(s.Orientation, "Orientation");
}

template <class IO, class P>
void pageRec(IO &io, P &p)
{
    io.i16(p.lblNum, "lblNum");
    io.i16(p.DtNum, "DtNum");
    io.i16(p.LinNum, "LinNum");
    io.i16(p.SquNum, "SquNum");
    io.i16(p.WakuNum, "WakuNum");
    io.i16(p.ChkNum, "ChkNum");
    io.text(p.PicFilePath, "PicFilePath");
    io.f32(p.PicFileZoom, "PicFileZoom");
    io.i32(p.PicFileOffX, "PicFileOffX");
    io.i32(p.PicFileOffY, "PicFileOffY");
}

// Edge by edge, never through Width or Height: a frame keeps its box width.
template <class IO, class O>
void rectRec(IO &io, O &o)
{
    io.i32(o.Left, "Left");
    io.i32(o.Top, "Top");
    io.i32(o.Right, "Right");
    io.i32(o.Bottom, "Bottom");
}

template <class IO, class F>
void fontRec(IO &io, F &fontPtr)
{
    auto &f = ensure(fontPtr);
    io.text(f.Name, "Font.Name");
    io.f32(f.SIZE, "Font.Size");
    io.flag(f.Bold, "Font.Bold");
    io.flag(f.Italic, "Font.Italic");
    io.flag(f.Underline, "Font.Underline");
    io.i32(f.Color, "Font.Color");
}

template <class IO, class L>
void labelRec(IO &io, L &o, RecordVersion v)
{
    io.i32(o.prt, "prt");
    io.text(o.Text, "Text");
    io.flag(o.Equal, "Equal");
    io.u8(o.Align, "Align");
    io.flag(o.WordWrap, "WordWrap");
    io.i32(o.RowHeight, "RowHeight");
    io.u8(o.BorderStyle, "BorderStyle");
    rectRec(io, o);
    fontRec(io, o.Font);
    io.i32(o.BorderColor, "BorderColor");
    if (hasDirect(v))
        io.i32(o.Direct, "Direct");
    if (hasReduce(v))
        io.i32(o.Reduce, "Reduce");
}

template <class IO, class D>
void dataRec(IO &io, D &o, RecordVersion v)
{
    io.i32(o.prt, "prt");
    io.u8(o.shNo, "shNo");
    io.i16(o.DtNo, "DtNo");
    io.text(o.CellPosText, "CellPosText");
    io.i16(o.StartRow, "StartRow");
    io.i16(o.PageRows, "PageRows");
    io.text(o.Text, "Text");
    io.flag(o.ZeroMode, "ZeroMode");
    io.flag(o.Equal, "Equal");
    io.u8(o.Align, "Align");
    io.flag(o.WordWrap, "WordWrap");
    io.i32(o.RowHeight, "RowHeight");
    io.u8(o.BorderStyle, "BorderStyle");
    rectRec(io, o);
    fontRec(io, o.Font);
    io.i32(o.BorderColor, "BorderColor");
    if (hasDirect(v))
        io.i32(o.Direct, "Direct");
    if (dataHasReduce(v))
        io.i32(o.Reduce, "Reduce");
}

template <class IO, class Ln>
void lineRec(IO &io, Ln &o)
{
    io.i32(o.prt, "prt");
    auto &p1 = ensure(o.Pos1);
    auto &p2 = ensure(o.Pos2);
    io.f32(p1.X, "Pos1X");
    io.f32(p1.Y, "Pos1Y");
    io.f32(p2.X, "Pos2X");
    io.f32(p2.Y, "Pos2Y");
    io.u8(o.BorderStyle, "BorderStyle");
    io.u8(o.BorderWidth, "BorderWidth");
    io.i32(o.BorderColor, "BorderColor");
}

template <class IO, class Sq>
void squareRec(IO &io, Sq &o, RecordVersion v)
{
    io.i32(o.prt, "prt");
    io.i16(o.Shape, "Shape");
    rectRec(io, o);
    io.u8(o.BorderStyle, "BorderStyle");
    io.u8(o.BorderWidth, "BorderWidth");
    io.i32(o.BorderColor, "BorderColor");
    if (hasPattern(v))
        io.i32(o.Pattern, "Pattern");
}

template <class IO, class W>
void wakuRec(IO &io, W &o)
{
    io.i32(o.prt, "prt");
    io.u8(o.shNo, "shNo");
    io.i16(o.DtNo, "DtNo");
    io.text(o.CellPosText, "CellPosText");
    io.i16(o.StartRow, "StartRow");
    io.i16(o.PageRows, "PageRows");
    io.text(o.Text, "Text");
    io.flag(o.ZeroMode, "ZeroMode");
    rectRec(io, o);
    io.u8(o.WNum, "WNum");
    io.wholeSingle(o.WWidth, "WWidth");
    io.u8(o.Align, "Align");
    io.flag(o.WPrint, "WPrint");
    fontRec(io, o.Font);
    io.i32(o.BorderColor, "BorderColor");
}

template <class IO, class C>
void chkRec(IO &io, C &o)
{
    io.i32(o.prt, "prt");
    io.u8(o.shNo, "shNo");
    io.i16(o.DtNo, "DtNo");
    io.flag(o.bDt, "bDt");
    io.i16(o.StartRow, "StartRow");
    io.i16(o.PageRows, "PageRows");
    io.text(o.Text1, "Text1");
    io.text(o.Text2, "Text2");
    io.flag(o.Equal, "Equal");
    io.u8(o.Align, "Align");
    rectRec(io, o);
    fontRec(io, o.Font);
    io.flag(o.WordWrap, "WordWrap");
    io.i32(o.RowHeight, "RowHeight");
    io.u8(o.BorderStyle, "BorderStyle");
    io.i32(o.BorderColor, "BorderColor");
}

template <class IO, class Pc>
void picRec(IO &io, Pc &o)
{
    io.i32(o.prt, "prt");
    io.picture(o.pic);
    io.i32(o.PicZoom, "PicZoom");
    rectRec(io, o);
    io.spare();
    io.u8(o.BorderStyle, "BorderStyle");
    io.i32(o.BorderColor, "BorderColor");
}

template <class IO, class Ci>
void cirRec(IO &io, Ci &o)
{
    io.i32(o.prt, "prt");
    io.i32(o.rd, "rd");
    rectRec(io, o);
    io.f32(o.StAn, "StAn");
    io.f32(o.EdAn, "EdAn");
    io.u8(o.BorderStyle, "BorderStyle");
    io.u8(o.BorderWidth, "BorderWidth");
    io.i32(o.BorderColor, "BorderColor");
}

// ---- reading ----------------------------------------------------------------------------------

int dataCode(RecordVersion v)
{
    switch (v) {
    case RecordVersion::V40:
        return mdlDgFileConvert::FromVersion40;
    case RecordVersion::V50:
        return mdlDgFileConvert::FromVersion50;
    case RecordVersion::V80:
        return mdlDgFileConvert::FromVersion80;
    case RecordVersion::V81:
        break;
    }
    return mdlDgFileConvert::Current;
}

int checkCode(RecordVersion v)
{
    switch (v) {
    case RecordVersion::V40:
        return mdlDgFileConvert::FromVersion40;
    case RecordVersion::V50:
        return mdlDgFileConvert::FromVersion50;
    default:
        break;
    }
    return mdlDgFileConvert::FromVersion80Check;
}

// Reads a block: the count, then one record per new object. False when the count is impossible for
// the bytes left or a record runs past the end.
template <class Coll, class Fill>
bool readBlock(BinaryReader &in, Coll &coll, qint64 minRecord, Fill fill)
{
    coll.clear();
    const qint16 count = in.readInteger();
    if (!in.ok() || count < 0 || !in.canHold(count, minRecord))
        return false;
    coll.reserve(count);
    for (int k = 0; k < count; ++k) {
        auto object = coll.Add();
        fill(*object);
        if (!in.ok())
            return false;
    }
    return true;
}

bool readPage(BinaryReader &in, RecordVersion v, CDesignPage &page)
{
    FieldReader io(in);
    pageRec(io, page);
    if (!in.ok())
        return false;

    const bool ok = readBlock(in, *page.Labels, labelRecMin(v),
                              [&](CLabelPrintStyle &o) {
                                  labelRec(io, o, v);
                                  if (!hasReduce(v))
                                      o.Reduce = 2;  // no fitting: older labels never fitted their text
                              })
        && readBlock(in, *page.Datas, dataRecMin(v),
                     [&](CDataPrintStyle &o) {
                         dataRec(io, o, v);
                         mdlDgFileConvert::ConvertDataRef(o.shNo, o.DtNo, dataCode(v));
                     })
        && readBlock(in, *page.Lines, kLineRecMin, [&](CLinePrintStyle &o) { lineRec(io, o); })
        && readBlock(in, *page.Squares, squareRecMin(v), [&](CSquarePrintStyle &o) { squareRec(io, o, v); })
        && readBlock(in, *page.Wakus, kWakuRecMin,
                     [&](CWakuPrintStyle &o) {
                         wakuRec(io, o);
                         mdlDgFileConvert::ConvertDataRef(o.shNo, o.DtNo, dataCode(v));
                     })
        && readBlock(in, *page.Checks, kChkRecMin,
                     [&](CChkPrintStyle &o) {
                         chkRec(io, o);
                         mdlDgFileConvert::ConvertCheckRef(o.shNo, o.DtNo, checkCode(v));
                     })
        && readBlock(in, *page.Pics, kPicRecMin, [&](CPicPrintStyle &o) { picRec(io, o); });
    if (!ok)
        return false;
    page.Cirs->clear();
    if (hasCircles(v))
        return readBlock(in, *page.Cirs, kCirRecMin, [&](CCirPrintStyle &o) { cirRec(io, o); });
    return true;
}

qint64 pageMin(RecordVersion v) { return kPageRecMin + (hasCircles(v) ? 16 : 14); }

DesignFileResult damaged() { return DesignFileResult::failure(designfile::ErrInputPastEnd, damagedMessage()); }

// ---- writing ----------------------------------------------------------------------------------

constexpr int kMaxCount = std::numeric_limits<int16_t>::max();

template <class Coll, class Put>
void writeBlock(BinaryWriter &out, FieldWriter &io, const Coll &coll, const char *kind, Put put)
{
    io.kind = kind;
    if (coll.Count() > kMaxCount)
        io.overflowCount("count");
    out.writeInteger(int16_t(std::min(coll.Count(), kMaxCount)));
    int written = 0;
    for (const auto &object : coll) {
        if (written++ == kMaxCount)
            break;
        put(*object);
    }
    io.kind = nullptr;
}

void writeSheetBody(BinaryWriter &out, FieldWriter &io, const CDesignSheet &sheet)
{
    io.sheetName = sheet.Name;
    io.page = 0;
    sheetRec(io, sheet);
    static const CDesignPages noPages;
    const CDesignPages &pages = sheet.DPages ? *sheet.DPages : noPages;
    if (pages.Count() > kMaxCount)
        io.overflowCount("pages");
    out.writeInteger(int16_t(std::min(pages.Count(), kMaxCount)));
    int n = 0;
    for (const auto &pagePtr : pages) {
        if (n == kMaxCount)
            break;
        io.page = ++n;
        const CDesignPage *page = pagePtr.get();
        pageRec(io, *page);
        const RecordVersion v = RecordVersion::V81;
        writeBlock(out, io, ensure(page->Labels), "ラベル", [&](const CLabelPrintStyle &o) { labelRec(io, o, v); });
        writeBlock(out, io, ensure(page->Datas), "データ", [&](const CDataPrintStyle &o) { dataRec(io, o, v); });
        writeBlock(out, io, ensure(page->Lines), "線", [&](const CLinePrintStyle &o) { lineRec(io, o); });
        writeBlock(out, io, ensure(page->Squares), "四角形", [&](const CSquarePrintStyle &o) { squareRec(io, o, v); });
        writeBlock(out, io, ensure(page->Wakus), "枠", [&](const CWakuPrintStyle &o) { wakuRec(io, o); });
        writeBlock(out, io, ensure(page->Checks), "チェック", [&](const CChkPrintStyle &o) { chkRec(io, o); });
        writeBlock(out, io, ensure(page->Pics), "画像", [&](const CPicPrintStyle &o) { picRec(io, o); });
        writeBlock(out, io, ensure(page->Cirs), "円", [&](const CCirPrintStyle &o) { cirRec(io, o); });
    }
}

}  // namespace

QString damagedMessage()
{
    return QStringLiteral("レイアウトファイルが壊れているか、レイアウトファイルではないため読み込めません。");
}

DesignFileResult readSheet(BinaryReader &in, RecordVersion version, CDesignSheet &sheet)
{
    FieldReader io(in);
    sheetRec(io, sheet);
    if (!in.ok())
        return damaged();
    sheet.DPages = sheet.DPages ? sheet.DPages : std::make_shared<CDesignPages>();
    sheet.DPages->clear();
    const qint16 pageCount = in.readInteger();
    if (!in.ok() || pageCount < 0 || !in.canHold(pageCount, pageMin(version)))
        return damaged();
    sheet.DPages->reserve(pageCount);
    for (int p = 0; p < pageCount; ++p) {
        auto page = std::make_shared<CDesignPage>();
        if (!readPage(in, version, *page))
            return damaged();
        sheet.DPages->insert(page);
    }
    return DesignFileResult::success();
}

DesignFileResult readSheets(BinaryReader &in, RecordVersion version, CDesignSheets &out)
{
    const qint16 count = in.readInteger();
    const QList<BinaryReader::ArrayBounds> bounds = in.readArrayDescriptor();
    if (!in.ok() || count < 0 || bounds.size() != 1)
        return damaged();
    const qint32 elements = bounds.first().elements;
    if (elements < 0 || count > elements || !in.canHold(elements, 2))
        return damaged();
    // Names beyond Count are read past, never kept: only Count sheets follow.
    QStringList names;
    names.reserve(count);
    for (qint32 i = 0; i < elements; ++i) {
        if (i < count)
            names.append(in.readString());
        else
            in.readStringBytes();
        if (!in.ok())
            break;
    }
    if (!in.ok())
        return damaged();

    // Each sheet is named by its entry in the list, the name the rest of the program finds it by; the
    // Name its own record holds is used only where the entry is empty. Two entries of one name are
    // refused, as everywhere else a sheet is named.
    QSet<QString> taken;
    taken.reserve(count);
    for (const QString &name : names) {
        if (name.isEmpty())
            continue;
        const QString folded = layout::foldKey(name);
        if (taken.contains(folded))
            return DesignFileResult::failure(
                designfile::ErrInputPastEnd,
                QStringLiteral("同じ名前のシート「%1」が複数あるため、このレイアウトファイルは読み込めません。").arg(name));
        taken.insert(folded);
    }

    int nextFree = 1;
    out.reserve(count);
    for (int i = 0; i < count; ++i) {
        auto sheet = std::make_shared<CDesignSheet>();
        const DesignFileResult r = readSheet(in, version, *sheet);
        if (!r)
            return r;
        QString name = names.at(i);
        if (name.isEmpty()) {
            // Its record's Name unless another sheet has that name already; then a new one, so that
            // the saved file, which lists every sheet by its Name, can be read again.
            const QString own = sheet->Name;
            name = !own.isEmpty() && !taken.contains(layout::foldKey(own)) ? own
                                                                            : layout::FreeSheetName(taken, nextFree);
            taken.insert(layout::foldKey(name));
        }
        out.Add(sheet, 0, name, name);
    }
    return DesignFileResult::success();
}

DesignFileResult writeSheet(BinaryWriter &out, const CDesignSheet &sheet)
{
    FieldWriter io(out);
    writeSheetBody(out, io, sheet);
    return io.result();
}

DesignFileResult writeSheets(BinaryWriter &out, const CDesignSheets &sheets)
{
    FieldWriter io(out);
    if (sheets.Count() > kMaxCount) {
        io.overflowCount("count");
        return io.result();
    }
    out.writeInteger(int16_t(sheets.Count()));
    out.writeArrayDescriptor(sheets.Count(), 0);
    for (const auto &sheet : sheets) {
        io.sheetName = sheet->Name;
        io.text(sheet->Name, "Name");
    }
    for (const auto &sheet : sheets) {
        writeSheetBody(out, io, *sheet);
        if (io.failed())
            break;
    }
    return io.result();
}

DesignFileResult readLayoutFile(QIODevice &device, RecordVersion version, CDesignSheets &out)
{
    BinaryReader in = BinaryReader::fromDevice(device);
    in.readStringBytes();  // magic, not required
    in.readInteger();      // major
    in.readInteger();      // minor
    if (!in.ok())
        return damaged();
    return readSheets(in, version, out);
}

DesignFileResult openFailure(const QString &path, const QFileDevice &file)
{
    if (!QFileInfo::exists(path))
        return DesignFileResult::failure(designfile::ErrFileNotFound,
                                         QStringLiteral("ファイルが見つかりません。\n%1").arg(path));
    if (file.error() == QFileDevice::PermissionsError)
        return DesignFileResult::failure(designfile::ErrPermissionDenied,
                                         QStringLiteral("ファイルを開く権限がありません。\n%1").arg(path));
    return DesignFileResult::failure(designfile::ErrPathFileAccess,
                                     QStringLiteral("ファイルを開けませんでした。\n%1").arg(path));
}

DesignFileResult loadLayoutFile(const QString &path, RecordVersion version)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return openFailure(path, file);
    CDesignSheets fresh;
    const DesignFileResult r = readLayoutFile(file, version, fresh);
    if (!r)
        return r;
    gDesignSheets() = std::move(fresh);
    gStyleFileIsOldFormat = version != RecordVersion::V81;
    return r;
}

}  // namespace DesignFileRecords
