#include "print/SampleLayout.h"

#include "data/RecordSet.h"
#include "layout/StdPicture.h"
#include "layout/mdlGetPaperSize.h"
#include "print/wrappers/GdiObjects.h"

#include <QBuffer>
#include <QPainter>
#include <cmath>

namespace printtest {

namespace {

constexpr int kMm = 57;  // twips, near enough for placing

template <class T>
void place(T &o, int left, int top, int width, int height)
{
    o.Left = left;
    o.Top = top;
    o.Right = left + width;
    o.Bottom = top + height;
}

std::shared_ptr<CLabelPrintStyle> label(CDesignPage &page, const QString &text, int left, int top, int width,
                                        int height, int align = 0, float size = 10.5f)
{
    auto l = page.Labels->Add();
    place(*l, left, top, width, height);
    l->Text = text;
    l->Align = align;
    l->Font->SIZE = size;
    l->prt = 0;
    return l;
}

std::shared_ptr<CDataPrintStyle> data(CDesignPage &page, int group, int item, int left, int top, int width,
                                      int height, int align = 3)
{
    auto d = page.Datas->Add();
    place(*d, left, top, width, height);
    d->shNo = group;
    d->DtNo = item;
    d->Align = align;
    d->Font->SIZE = 10.5f;
    d->prt = 0;
    return d;
}

void line(CDesignPage &page, float x1, float y1, float x2, float y2, int style = 0, int width = 1, int color = 0)
{
    auto l = page.Lines->Add();
    l->Pos1->X = x1;
    l->Pos1->Y = y1;
    l->Pos2->X = x2;
    l->Pos2->Y = y2;
    l->BorderStyle = style;
    l->BorderWidth = width;
    l->BorderColor = color;
    l->prt = 0;
}

std::shared_ptr<StdPicture> pictureOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return StdPicture::fromImageFile(bytes, QStringLiteral("PNG"));
}

void firstPage(CDesignPage &p)
{
    const int left = 15 * kMm;
    auto title = label(p, QStringLiteral("一般競争（指名競争）参加資格審査申請書　見本"), left, 10 * kMm, 180 * kMm,
                       12 * kMm, 4, 16);
    title->Font->Bold = true;
    title->BorderStyle = 4;

    // The nine placements in a grid of boxes.
    static const char *names[] = {"上段左", "上段中央", "上段右", "中段左", "中段中央", "中段右",
                                  "下段左", "下段中央", "下段右"};
    for (int i = 0; i < 9; ++i) {
        auto l = label(p, QString::fromUtf8(names[i]), left + (i % 3) * 40 * kMm, 26 * kMm + (i / 3) * 12 * kMm,
                       40 * kMm, 12 * kMm, i, 9);
        l->BorderStyle = 1;
    }

    int y = 64 * kMm;
    auto equal = label(p, QStringLiteral("均等割付"), left, y, 60 * kMm, 8 * kMm, 3);
    equal->Equal = true;
    equal->BorderStyle = 2;
    auto equalShrink = label(p, QStringLiteral("商号又は名称"), left + 65 * kMm, y, 50 * kMm, 8 * kMm, 5);
    equalShrink->Equal = true;
    equalShrink->Reduce = 1;
    equalShrink->BorderStyle = 3;
    auto amp = label(p, QStringLiteral("A&B建設株式会社"), left + 120 * kMm, y, 55 * kMm, 8 * kMm, 4);
    amp->BorderStyle = 1;
    amp->Font->Name = QStringLiteral("ＭＳ ゴシック");

    y += 11 * kMm;
    auto condensed = label(p, QStringLiteral("株式会社オストレル建設工業ホールディングス（縦横比変更）"), left, y,
                           60 * kMm, 8 * kMm, 3);
    condensed->BorderStyle = 1;
    condensed->Font->Color = gdi::RGB(160, 0, 0);
    condensed->Font->Bold = true;
    auto shrink = label(p, QStringLiteral("フォントサイズ縮小で収める長い名称の例"), left + 65 * kMm, y, 50 * kMm,
                        8 * kMm, 4);
    shrink->Reduce = 1;
    shrink->BorderStyle = 1;
    auto none = label(p, QStringLiteral("しない：はみ出した文字は枠で切れる長い文字列"), left + 120 * kMm, y,
                      55 * kMm, 8 * kMm, 3);
    none->Reduce = 2;
    none->BorderStyle = 1;

    y += 11 * kMm;
    auto wrap = label(p,
                      QStringLiteral("自動折返し：この文章は枠の幅で折り返されます。\r\n\r\n"
                                     "段落の間の空行は印刷されません。"),
                      left, y, 60 * kMm, 24 * kMm, 0, 9);
    wrap->WordWrap = true;
    wrap->BorderStyle = 1;
    auto wrapMiddle = label(p, QStringLiteral("中段中央の折返し。長い文章を枠の中央に置きます。"),
                            left + 65 * kMm, y, 50 * kMm, 24 * kMm, 4, 9);
    wrapMiddle->WordWrap = true;
    wrapMiddle->BorderStyle = 1;
    wrapMiddle->Reduce = 1;
    auto wrapBottom = label(p, QStringLiteral("下段右の折返し。文字は枠の下に揃います。"), left + 120 * kMm, y,
                            55 * kMm, 24 * kMm, 8, 9);
    wrapBottom->WordWrap = true;
    wrapBottom->BorderStyle = 1;
    wrapBottom->Font->Name = QStringLiteral("ＭＳ Ｐゴシック");
    wrapBottom->Font->Italic = true;
    wrapBottom->Font->Underline = true;

    // Vertical writing.
    y += 28 * kMm;
    auto vertical = label(p, QStringLiteral("縦書きのテキスト－センター"), left, y, 12 * kMm, 50 * kMm, 0, 11);
    vertical->Direct = 1;
    vertical->BorderStyle = 1;
    auto verticalLong = label(p, QStringLiteral("コーヒーとケーキ"), left + 14 * kMm, y, 12 * kMm, 50 * kMm, 4, 11);
    verticalLong->Direct = 1;
    verticalLong->BorderStyle = 1;
    auto verticalWrap = label(p, QStringLiteral("縦書きで自動折返しをすると右の列から左へ進みます"), left + 28 * kMm,
                              y, 36 * kMm, 50 * kMm, 2, 11);
    verticalWrap->Direct = 1;
    verticalWrap->WordWrap = true;
    verticalWrap->BorderStyle = 1;
    auto verticalEqual = label(p, QStringLiteral("均等縦書"), left + 66 * kMm, y, 12 * kMm, 50 * kMm, 1, 11);
    verticalEqual->Direct = 1;
    verticalEqual->Equal = true;
    verticalEqual->BorderStyle = 1;

    // Data fields.
    const int dx = left + 82 * kMm;
    label(p, QStringLiteral("商号"), dx, y, 20 * kMm, 8 * kMm, 3);
    auto name = data(p, 21, 1, dx + 20 * kMm, y, 73 * kMm, 8 * kMm);
    name->BorderStyle = 2;
    label(p, QStringLiteral("所在地"), dx, y + 10 * kMm, 20 * kMm, 8 * kMm, 3);
    auto address = data(p, 21, 2, dx + 20 * kMm, y + 10 * kMm, 73 * kMm, 8 * kMm);
    address->BorderStyle = 2;
    label(p, QStringLiteral("代表者"), dx, y + 20 * kMm, 20 * kMm, 8 * kMm, 3);
    auto head = data(p, 21, 3, dx + 20 * kMm, y + 20 * kMm, 73 * kMm, 8 * kMm);
    head->Equal = true;
    head->Reduce = 1;
    head->BorderStyle = 2;
    auto remarks = data(p, 21, 4, dx, y + 30 * kMm, 93 * kMm, 20 * kMm, 0);
    remarks->WordWrap = true;
    remarks->BorderStyle = 1;
    remarks->Font->SIZE = 9;

    // Frames and check marks.
    y += 54 * kMm;
    label(p, QStringLiteral("郵便番号"), left, y, 20 * kMm, 8 * kMm, 3);
    auto zip = p.Wakus->Add();
    place(*zip, left + 20 * kMm, y, 56 * kMm, 8 * kMm);
    zip->WNum = 7;
    zip->WWidth = 8 * kMm;
    zip->Align = 1;
    zip->shNo = 21;
    zip->DtNo = 5;
    zip->Font->SIZE = 12;
    zip->prt = 0;
    label(p, QStringLiteral("業者コード"), left + 82 * kMm, y, 20 * kMm, 8 * kMm, 3);
    auto code = p.Wakus->Add();
    place(*code, left + 102 * kMm, y, 70 * kMm, 8 * kMm);
    code->WNum = 10;
    code->WWidth = 6 * kMm;
    code->Align = 0;
    code->shNo = 21;
    code->DtNo = 6;
    code->BorderColor = gdi::RGB(0, 0, 160);
    code->prt = 0;
    y += 11 * kMm;
    static const char *checks[] = {"土木一式", "建築一式", "大工", "左官"};
    for (int i = 0; i < 4; ++i) {
        auto c = p.Checks->Add();
        place(*c, left + i * 40 * kMm, y, 8 * kMm, 8 * kMm);
        c->shNo = 1;
        c->DtNo = i;
        c->Text1 = QStringLiteral("○");
        c->Text2 = QStringLiteral("・");
        c->Align = 4;
        c->Font->SIZE = 14;
        c->prt = 0;
        label(p, QString::fromUtf8(checks[i]), left + i * 40 * kMm + 8 * kMm, y, 30 * kMm, 8 * kMm, 3);
    }
    auto equalCheck = p.Checks->Add();
    place(*equalCheck, left + 160 * kMm, y, 20 * kMm, 8 * kMm);
    equalCheck->Text1 = QStringLiteral("有無");
    equalCheck->Text2 = QStringLiteral("無");
    equalCheck->Equal = true;
    equalCheck->prt = 0;
}

void secondPage(CDesignPage &p)
{
    const int left = 15 * kMm;
    label(p, QStringLiteral("２ページ目：線、四角形、円、画像"), left, 10 * kMm, 180 * kMm, 10 * kMm, 4, 14);
    // Line styles and widths.
    static const char *styles[] = {"実線", "鎖線", "点線", "一点鎖線", "二点鎖線"};
    for (int s = 0; s < 5; ++s) {
        const float y = float((25 + s * 7) * kMm);
        label(p, QString::fromUtf8(styles[s]), left, int(y) - 3 * kMm, 25 * kMm, 6 * kMm, 3, 9);
        line(p, float(left + 28 * kMm), y, float(left + 178 * kMm), y, s, 1 + s, s == 4 ? gdi::RGB(0, 96, 192) : 0);
    }
    // Rectangles with the eight fill patterns, and ellipses.
    for (int pattern = 0; pattern < 8; ++pattern) {
        auto r = p.Squares->Add();
        place(*r, left + pattern * 22 * kMm, 65 * kMm, 20 * kMm, 20 * kMm);
        r->Pattern = pattern;
        r->BorderColor = pattern == 0 ? gdi::RGB(200, 200, 255) : gdi::RGB(0, 100, 0);
        r->BorderStyle = uint8_t(pattern % 5);
        r->BorderWidth = 2;
        r->prt = 0;
        auto e = p.Squares->Add();
        place(*e, left + pattern * 22 * kMm, 88 * kMm, 20 * kMm, 14 * kMm);
        e->Shape = 1;
        e->Pattern = pattern;
        e->BorderColor = gdi::RGB(160, 0, 0);
        e->BorderStyle = uint8_t(pattern % 5);
        e->prt = 0;
    }
    // Circles and arcs (angles as the property window stores them).
    auto radians = [](double degrees) { return float(degrees * 3.14 / 180); };
    const double arcs[][2] = {{0, 0}, {90, 0}, {0, 180}, {45, 135}};
    for (int i = 0; i < 4; ++i) {
        auto c = p.Cirs->Add();
        c->Left = left + i * 45 * kMm;
        c->Top = 110 * kMm;
        c->rd = 18 * kMm;
        c->Right = c->Left + 2 * c->rd;
        c->Bottom = c->Top + 2 * c->rd;
        c->StAn = radians(arcs[i][0]);
        c->EdAn = radians(arcs[i][1]);
        c->BorderWidth = uint8_t(1 + i);
        c->BorderStyle = uint8_t(i == 3 ? 1 : 0);
        c->prt = 0;
    }
    // Pictures: actual size (cropped), stretched, aspect kept.
    const QImage image = specimenImage();
    static const char *zooms[] = {"原寸", "コントロールに合わせる", "縦横比一定"};
    for (int z = 0; z < 3; ++z) {
        auto pic = p.Pics->Add();
        place(*pic, left + z * 60 * kMm, 160 * kMm, 55 * kMm, 40 * kMm);
        pic->pic = pictureOf(image);
        pic->PicZoom = z;
        pic->BorderStyle = 1;
        pic->BorderColor = gdi::RGB(0, 0, 200);
        label(p, QString::fromUtf8(zooms[z]), left + z * 60 * kMm, 201 * kMm, 55 * kMm, 6 * kMm, 1, 9);
    }
    // A white label, invisible on paper, grey on the designer's surface.
    label(p, QStringLiteral("白い文字（用紙では見えない）"), left, 215 * kMm, 80 * kMm, 8 * kMm, 3)->Font->Color =
        0xFFFFFF;
    auto page = data(p, 0, 99, left + 100 * kMm, 215 * kMm, 78 * kMm, 8 * kMm, 5);
    page->BorderStyle = 1;
}

}  // namespace

QImage specimenImage()
{
    QImage image(240, 120, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 240, 120);
    gradient.setColorAt(0, QColor(255, 220, 120));
    gradient.setColorAt(1, QColor(80, 160, 255));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(QPen(Qt::darkGreen, 4));
    painter.drawRect(2, 2, 235, 115);
    painter.drawLine(0, 0, 240, 120);
    painter.drawLine(0, 120, 240, 0);
    painter.end();
    return image;
}

void buildSpecimen(SheetFixture &f)
{
    f.sheet->ShType = 1;
    f.sheet->MaxPage = 2;
    firstPage(f.page(1));
    secondPage(f.page(2));
    f.data.texts[{21, 1}] = QStringLiteral("株式会社オストレル建設");
    f.data.texts[{21, 2}] = QStringLiteral("東京都千代田区霞が関一丁目２番３号　オストレルビル５階");
    f.data.texts[{21, 3}] = QStringLiteral("代表取締役　山田太郎");
    f.data.texts[{21, 4}] = QStringLiteral("備考：データ項目の自動折返し。資格審査の申請に当たり、"
                                           "記載事項は事実に相違ないことを誓約します。");
    f.data.texts[{21, 5}] = QStringLiteral("1000013");
    f.data.texts[{21, 6}] = QStringLiteral("ABC123");
    f.data.texts[{0, 99}] = QStringLiteral("データ（右寄せ）");
    f.data.checks[{1, 0}] = true;
    f.data.checks[{1, 2}] = true;
    f.data.checks[{0, 0}] = true;
}

void buildDenseSheet(SheetFixture &f)
{
    f.sheet->ShType = 0;
    CDesignPage &p = f.page(1);
    const int left = 10 * kMm;
    int count = 0;
    for (int row = 0; row < 30; ++row) {
        const int y = (15 + row * 8) * kMm;
        for (int col = 0; col < 4; ++col) {
            auto l = label(p, QStringLiteral("項目%1-%2 建設業").arg(row).arg(col), left + col * 47 * kMm, y,
                           22 * kMm, 7 * kMm, col % 9);
            l->BorderStyle = col == 0 ? 1 : 2;
            l->Reduce = col == 3 ? 1 : 0;
            auto d = data(p, 21, row % 7, left + col * 47 * kMm + 23 * kMm, y, 23 * kMm, 7 * kMm);
            d->BorderStyle = 2;
            count += 2;
        }
        line(p, float(left), float(y + 7 * kMm), float(left + 188 * kMm), float(y + 7 * kMm), row % 5, 1);
        auto w = p.Wakus->Add();
        place(*w, left + 189 * kMm, y, 10 * kMm, 7 * kMm);
        w->WNum = 2;
        w->WWidth = 5 * kMm;
        w->shNo = 21;
        w->DtNo = 5;
        count += 2;
    }
    for (; count < 300; ++count) {
        auto c = p.Checks->Add();
        place(*c, left + (count % 20) * 9 * kMm, 262 * kMm, 8 * kMm, 8 * kMm);
        c->Text1 = QStringLiteral("○");
        c->Text2 = QStringLiteral("×");
        c->DtNo = count % 2;
    }
    for (int i = 0; i < 7; ++i)
        f.data.texts[{21, i}] = QStringLiteral("データ%1 株式会社見本建設").arg(i);
    f.data.checks[{0, 0}] = true;
    f.data.pageCount = 100;
}

void buildRosterSheet(CDesignSheet &sheet, int rowsPerPage)
{
    sheet.ShType = 0;
    sheet.MainShNo = 2;
    sheet.SizeNo = 9;
    sheet.Orientation = 1;
    mdlGetPaperSize::GetPaperSize(*sheet.SIZE, 9, 1);
    CDesignPage &p = *sheet.DPages->Item(1);

    struct Column {
        const char *caption;
        int item;
        int widthMm;
    };
    static const Column columns[] = {
        {"番号", 0, 10},      {"氏名", 5, 22},       {"フリガナ", 7, 24},   {"生年月日", 13, 18},
        {"採用年月日", 27, 18}, {"資格コード", 37, 26}, {"業種", 48, 10},     {"資格番号", 51, 16},
        {"性別", 52, 7},      {"役職", 53, 12},       {"学校", 54, 16},     {"学科", 55, 12},
        {"免許", 56, 12},     {"取得日", 61, 14},     {"経験年数", 132, 8}, {"職種", 136, 10},
        {"備考", 137, 12},    {"営業所", 146, 12},    {"常勤", 147, 9},
    };
    const int left = 10 * kMm;
    const int top = 22 * kMm;
    const int headerHeight = 8 * kMm;
    const int rowHeight = (185 * kMm - top - headerHeight) / rowsPerPage;
    int width = 0;
    for (const Column &c : columns)
        width += c.widthMm * kMm;

    auto title = label(p, QStringLiteral("技術職員名簿"), left, 8 * kMm, 100 * kMm, 10 * kMm, 3, 16);
    title->Font->Bold = true;
    auto pageNo = data(p, 11, 159, left + width - 30 * kMm, 10 * kMm, 30 * kMm, 7 * kMm, 5);
    pageNo->StartRow = 1;
    pageNo->PageRows = rowsPerPage;

    int x = left;
    for (const Column &c : columns) {
        label(p, QString::fromUtf8(c.caption), x, top, c.widthMm * kMm, headerHeight, 4, 8);
        for (int row = 0; row < rowsPerPage; ++row) {
            auto d = data(p, 11, c.item, x, top + headerHeight + row * rowHeight, c.widthMm * kMm, rowHeight, 3);
            d->Font->SIZE = 8;
            d->Reduce = 1;
            d->StartRow = row + 1;
            d->PageRows = rowsPerPage;
        }
        line(p, float(x), float(top), float(x), float(top + headerHeight + rowsPerPage * rowHeight));
        x += c.widthMm * kMm;
    }
    line(p, float(x), float(top), float(x), float(top + headerHeight + rowsPerPage * rowHeight));
    for (int row = 0; row <= rowsPerPage; ++row) {
        const float y = float(top + headerHeight + row * rowHeight);
        line(p, float(left), y, float(x), y, 0, row == 0 ? 2 : 1);
    }
    line(p, float(left), float(top), float(x), float(top));
}

void fillRoster(RecordSet &rs, int count)
{
    rs.gMeiboList.resize(count);
    rs.gMeiboOrder.clear();
    static const char *family[] = {"山田", "佐藤", "鈴木", "高橋", "田中", "渡辺", "伊藤", "中村"};
    static const char *given[] = {"太郎", "花子", "一郎", "次郎", "美咲", "健太", "直樹", "由美"};
    for (int i = 0; i < count; ++i) {
        MeiboRecord &m = rs.gMeiboList[i];
        m.SyokuinNo = QString::number(i + 1);
        m.Name = {QString::fromUtf8(family[i % 8]), QString::fromUtf8(given[(i / 8) % 8]), QStringLiteral("ヤマダ"),
                  QStringLiteral("タロウ")};
        m.BirthDate = QStringLiteral("S%1/%2/%3").arg(30 + i % 34, 2, 10, QLatin1Char('0')).arg(1 + i % 12, 2, 10,
                                                                                          QLatin1Char('0')).arg(1 + i % 28, 2, 10, QLatin1Char('0'));
        m.SaiyoDate = QStringLiteral("H%1/04/01").arg(1 + i % 30, 2, 10, QLatin1Char('0'));
        m.SikakuCode = {111, 212, 113, 0, 0, 0, 0, 0, 0, 0};
        m.SikakuNo = QStringLiteral("第%1号").arg(100000 + i);
        m.Sex = i % 3 ? QStringLiteral("男") : QStringLiteral("女");
        m.GyosyuCode = {1 + i % 28, 0};
        m.Title = QStringLiteral("主任技術者");
        m.School = QStringLiteral("県立工業高等学校");
        m.Gakka = QStringLiteral("土木科");
        m.MenkyoName[0] = QStringLiteral("一級土木施工管理技士");
        m.MenkyoDate[0] = QStringLiteral("R02/10/05");
        m.Keiken = {QString::number(5 + i % 30), QString(), QString(), QString()};
        m.Syokusyu = QStringLiteral("技術");
        m.Biko = i % 5 ? QString() : QStringLiteral("監理技術者証あり");
        m.Bunrui[0] = QStringLiteral("○");
        m.Jokin = 1 + i % 2;
        m.Eigyosyo = QStringLiteral("本社");
        rs.gMeiboOrder.append(i);
    }
    rs.gMeiboCount = count;
}

}  // namespace printtest
