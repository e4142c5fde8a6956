#include "shell/mdlTools.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace mdlTools {
namespace {

using K = ToolKind;

struct Row {
    const char *id;
    const char16_t *caption;
    const char16_t *status;
    int mask;
    K kind = K::Button;
    const char16_t *category = u"";
};

QString s(const char16_t *t) { return QString::fromUtf16(t); }

// Tool ids that carry a picture (the high-colour set of the frame, plus the format tools).
const QSet<QString> &iconTools()
{
    static const QSet<QString> ids = [] {
        QSet<QString> set;
        for (const char *id :
             {"IDM_MNUFILENEW", "IDM_MNUFILEEXIT", "IDM_MNUFILEOVWRITE", "IDM_MNUFILEOPEN", "IDM_MNUSTYDEFAULT",
              "IDM_MNUSTYSAVE", "IDM_MNUSTYOPEN", "IDM_MNUFILEPREV", "IDM_MNUFILEPRINT", "IDM_MNUVIEWDESIGN",
              "IDM_MNUVIEWMOVETOOL", "IDM_MNUVIEWPRO", "IDM_MNUVIEWSPREAD", "IDM_MNUVIEWFSIZE", "IDM_MNUVIEWDATA",
              "IDM_MNUEDITUNDO", "IDM_MNUEDITCUT", "IDM_MNUEDITCOPY", "IDM_MNUEDITPASTE", "IDM_MNUEDITDEL",
              "IDM_MNUPOPCUT", "IDM_MNUPOPCOPY", "IDM_MNUPOPPASTE", "IDM_MNUPOPDEL", "IDM_MNUTOOLSORT",
              "IDM_MNUTOOLKIHON", "IDM_MNUTOOLSYOKU", "IDM_MNUTOOLDOCUMAKER", "IDM_MNUFMTLABEL",
              "IDM_MNUFMTEASYSPR", "IDM_MNUFMTCOLOR", "IDM_MNUFILELOADSCAN", "IDM_MNUHELPMOVIE",
              "IDM_MNUHELPTOPIC", "IDM_MNUVIEWTOP", "IDM_MNUVIEWBACK", "IDM_MNUVIEWNEXT", "IDM_MNUVIEWLAST",
              "IDM_MNUEDITDELROW", "IDM_MNUEDITDELCOL", "IDM_MNUINSBACKGR", "IDM_MNUFMTPIC", "IDM_MNUFMTVIEWPIC",
              "IDM_MNUFMTROCK", "IDM_MNUINSSHEET", "IDM_MNUEDITPAGEDEL", "IDM_MNUINSPAGE", "IDM_MNUINSADDPAGE",
              "IDM_MNUINSADDCOL", "IDM_MNUPOPCOL", "IDM_MNUINSCOL", "IDM_MNUINSADDROW", "IDM_MNUINSROW",
              "IDM_MNUPOPROW", "IDM_MNUINSCTRL0", "IDM_MNUINSCTRL1", "IDM_MNUINSCTRL2", "IDM_MNUINSCTRL3",
              "IDM_MNUINSCTRL4", "IDM_MNUINSCTRL5", "IDM_MNUINSCTRL6", "IDM_MNUINSCTRL7", "IDM_MNUINSCTRL8",
              "IDM_MNUALIGNR", "IDM_MNUALIGNL", "IDM_MNUALIGNT", "IDM_MNUALIGNB", "IDM_MNUHEIGHT", "IDM_MNUWIDTH",
              "IDM_MNUORDERFRONT", "IDM_MNUORDERBACK", "IDM_BOLD", "IDM_ITALIC", "IDM_UNDERLINE",
              "IDM_MNUFONTZOOM0", "IDM_MNUFONTZOOM1", "IDM_COLOR"})
            set.insert(QString::fromLatin1(id));
        return set;
    }();
    return ids;
}

QList<ToolDef> buildTools()
{
    const Row rows[] = {
        // Menus and submenu heads. A head without a mask of its own takes the union of its items', so
        // that it opens wherever one of them can be used.
        {"IDM_MNUFILE", u"ファイル(&F)", u"", 63, K::Menu},
        {"IDM_MNUEDIT", u"編集(&E)", u"", 52, K::Menu},
        {"IDM_MNUVIEW", u"表示(&V)", u"", 63, K::Menu},
        {"IDM_MNUINSERT", u"挿入(&I)", u"", 52, K::Menu},
        {"IDM_MNUFORMAT", u"書式(&O)", u"", 48, K::Menu},
        {"IDM_MNUTOOL", u"ツール(&T)", u"", 63, K::Menu},
        {"IDM_MNUSTYLE", u"書式ファイル(&S)", u"", 63, K::Menu},
        {"IDM_MNUSPREAD", u"都道府県特殊入力(&P)", u"", 32, K::Menu},
        {"IDM_MNUWINDOW", u"ウィンドウ(&W)", u"", 63, K::Menu},
        {"IDM_MNUHELP", u"ヘルプ(&H)", u"", 63, K::Menu},
        {"IDM_MNUPOPUP1", u"ポップアップ１", u"", 16, K::Menu},
        {"IDM_MNUPOPUP2", u"ポップアップ2", u"", 40, K::Menu},
        {"IDM_MNUPOPUP3", u"ポップアップ3", u"", 63, K::Menu},
        // The export head opens in every mode, its item only where a document is loaded.
        {"IDM_MNUFILEEXPORT", u"エクスポート(&E)", u"", 63, K::Menu},
        {"IDM_MNUVIEWMOVE", u"移動(&O)", u"", 16, K::Menu},
        {"IDM_MNUVIEWTLB", u"ツールバー(&B)", u"", 63, K::Menu},
        {"IDM_MNUINSCTRL", u"コントロール", u"", 16, K::Menu},
        {"IDM_MNUFMTALIGN", u"整列(&A)", u"", 16, K::Menu},
        {"IDM_MNUFMTORDER", u"順序(&O)", u"", 16, K::Menu},
        {"IDM_MNURECENTSTYLE", u"最近使った書式ファイル(&R)", u"", 31, K::Menu},

        // File and export.
        {"IDM_MNUFILENEW", u"新規作成(&N)", u"新しくファイルを作成します", 31},
        {"IDM_MNUFILEOPEN", u"開く(&O)...", u"ファイルを開きます", 31},
        {"IDM_MNUFILEOVWRITE", u"上書き保存(&S)", u"ファイルを上書きで保存します", 30},
        {"IDM_MNUFILESAVE", u"名前を付けて保存(&A)...", u"名前を付けて保存をします", 30},
        {"IDM_MNUFILELOADQDT", u"Brambelデータの読込(&R)...", u"Brambelのデータを読み込みます", 14},
        {"IDM_MNUEXSYOKUIN", u"職員名簿データ(&S)", u"", 14},
        {"IDM_MNUFILEPREV", u"印刷プレビュー(&V)", u"選択している書類の印刷プレビューを表示します", 30},
        {"IDM_MNUFILEPRINT", u"印刷(&P)...", u"選択している書類を印刷します", 30},
        {"IDM_MNUFILESELSCAN", u"スキャナの選択(&T)...", u"使用するスキャナを選択します", 16},
        {"IDM_MNUFILELOADSCAN", u"スキャナから読込(&L)...", u"スキャナーから背景図を読み込みます", 16},
        {"IDM_MNUFILERECENT1", u"&1", u"最近使用したファイルを開きます", 31},
        {"IDM_MNUFILERECENT2", u"&2", u"最近使用したファイルを開きます", 31},
        {"IDM_MNUFILERECENT3", u"&3", u"最近使用したファイルを開きます", 31},
        {"IDM_MNUFILERECENT4", u"&4", u"最近使用したファイルを開きます", 31},
        {"IDM_MNUFILEEXIT", u"終了(&E)", u"アプリケーションを終了します", 63},
        {"IDM_MNUFILESETPRI", u"プリンタの設定(&U)", u"", NoMask},

        // Edit.
        {"IDM_MNUEDITUNDO", u"元に戻す(&U)", u"元に戻します", NoMask},
        {"IDM_MNUEDITCUT", u"切り取り(&T)", u"選択範囲を切り取ります", 48},
        {"IDM_MNUPOPCUT", u"切り取り(&T)", u"選択範囲を切り取ります", 48},
        {"IDM_MNUEDITCOPY", u"コピー(&C)", u"選択範囲をコピーします", 48},
        {"IDM_MNUPOPCOPY", u"コピー(&C)", u"選択範囲をコピーします", 48},
        {"IDM_MNUEDITPASTE", u"貼り付け(&V)", u"コピーした内容を貼り付けします", 48},
        {"IDM_MNUPOPPASTE", u"貼り付け(&P)", u"コピーした内容を貼り付けします", 48},
        {"IDM_MNUEDITDEL", u"削除(&D)", u"選択範囲を削除します", 52},
        {"IDM_MNUPOPDEL", u"削除(&D)", u"選択範囲を削除します", 48},
        {"IDM_MNUEDITPAGEDEL", u"ページの削除(&G)", u"表示されているページを削除します", 16},
        {"IDM_MNUEDITDELROW", u"行の削除(&R)", u"行を削除します", 32},
        {"IDM_MNUEDITDELCOL", u"列の削除(&L)", u"列を削除します", 32},
        {"IDM_MNUEDITFUKUSHA", u"複写(&F)...", u"選択範囲を複写します", 16},
        {"IDM_MNUEDITSHEET", u"シート名の変更(&N)", u"書類名を変更します", 4},
        {"IDM_MNUEDITALL", u"全て選択(&A)", u"", 48},

        // View.
        {"IDM_MNUVIEWDATA", u"データ入力ウィンドウ(&D)", u"データ入力ウインドウを表示します", 2},
        {"IDM_MNUVIEWDESIGN", u"デザインウィンドウ(&G)", u"デザインウインドウを表示します", 4},
        {"IDM_MNUVIEWSPREAD", u"都道府県特殊入力ウィンドウ(&S)", u"都道府県特殊入力ウィンドウを表示します", 31},
        {"IDM_MNUVIEWPRO", u"プロパティウィンドウ(&W)", u"コントロールのプロパティウィンドウを表示します", 16},
        {"IDM_MNUVIEWTOP", u"先頭ページ(&T)", u"最初のページに移動します", 16},
        {"IDM_MNUVIEWBACK", u"前ページ(&B)", u"前のページに移動します", 16},
        {"IDM_MNUVIEWNEXT", u"次ページ(&N)", u"次ページに移動します", 16},
        {"IDM_MNUVIEWLAST", u"最終ページ(&F)", u"最後のページに移動します", 16},
        {"IDM_MNUVIEWMOVETOOL", u"移動ツールバー(&M)", u"移動ツールバーを表示します", 16},
        {"IDM_MNUVIEWFSIZE", u"文字拡大(&F)", u"文字を拡大します", 42},
        {"IDM_MNUTLB0", u"標準", u"", 63, K::StateButton},
        {"IDM_MNUTLB1", u"整列", u"", 63, K::StateButton},
        {"IDM_MNUTLB2", u"デザイン", u"", 63, K::StateButton},
        {"IDM_MNUTLB3", u"コントロール", u"", 63, K::StateButton},
        {"IDM_MNUTLB4", u"位置", u"", 63, K::StateButton},
        {"IDM_MNUTLB5", u"フォント", u"", 63, K::StateButton},
        {"IDM_MNUTLB6", u"編集", u"", 63, K::StateButton},
        {"IDM_MNUVIEWTLBC", u"ツールバーの文字(&T)", u"ツールバーの文字", 63, K::StateButton},
        {"IDM_MNUFMTZOOM", u"ズーム(&Z)", u"表示倍率を変更します", 16, K::ComboBox, u"表示"},

        // Insert.
        {"IDM_MNUINSCTRL0", u"&0 選択", u"コントロールを選択します", 16, K::StateButton},
        {"IDM_MNUINSCTRL1", u"&1 ラベル", u"ラベルを作成します", 16, K::StateButton},
        {"IDM_MNUINSCTRL2", u"&2 データ", u"データボックスを作成します", 16, K::StateButton},
        {"IDM_MNUINSCTRL3", u"&3 線", u"線を作成します", 16, K::StateButton},
        {"IDM_MNUINSCTRL4", u"&4 長方形", u"長方形を作成します", 16, K::StateButton},
        {"IDM_MNUINSCTRL5", u"&5 枠", u"枠を作成します", 16, K::StateButton},
        {"IDM_MNUINSCTRL6", u"&6 チェックボックス", u"チェックボックスを作成します", 16, K::StateButton},
        {"IDM_MNUINSCTRL7", u"&7 画像", u"画像コントロールを作成します", 16, K::StateButton},
        {"IDM_MNUINSCTRL8", u"&8 円弧", u"円弧を作成します", 16, K::StateButton},
        {"IDM_MNUINSSHEET", u"シート(&S)...", u"シートの挿入、追加を行います", 4},
        {"IDM_MNUINSPAGE", u"ページ(&P)", u"ページ挿入を行います", 16},
        {"IDM_MNUINSADDPAGE", u"ページの追加(&G)", u"ページを追加します", 16},
        {"IDM_MNUINSROW", u"行(&W)", u"行挿入を行います", 32},
        {"IDM_MNUPOPROW", u"行の挿入(&W)", u"行を挿入します", 32},
        {"IDM_MNUINSADDROW", u"行の追加(&A)", u"行を追加します", 32},
        {"IDM_MNUINSCOL", u"列(&I)", u"列を挿入します", 32},
        {"IDM_MNUPOPCOL", u"列の挿入(&I)", u"列を挿入します", 32},
        {"IDM_MNUINSADDCOL", u"列の追加(&O)", u"列を追加します", 32},
        {"IDM_MNUINSBACKGR", u"背景図(&B)...", u"背景図を挿入します", 16},

        // Format, font and position tools.
        {"IDM_MNUALIGNL", u"左揃え(&L)", u"選択したコントロールを左で揃えます", 16},
        {"IDM_MNUALIGNR", u"右揃え(&R)", u"選択したコントロールを右で揃えます", 16},
        {"IDM_MNUALIGNT", u"上揃え(&T)", u"選択したコントロールを上で揃えます", 16},
        {"IDM_MNUALIGNB", u"下揃え(&B)", u"選択したコントロールを下で揃えます", 16},
        {"IDM_MNUHEIGHT", u"高さ揃え(&H)", u"選択したコントロールの高さを揃えます", NoMask},
        {"IDM_MNUWIDTH", u"幅揃え(&W)", u"選択したコントロールの幅を揃えます", NoMask},
        {"IDM_MNUORDERFRONT", u"最前面に移動(&B)", u"選択したコントロールを最前面に移動します", 16},
        {"IDM_MNUORDERBACK", u"最背面に移動(&S)", u"選択したコントロールを最背面に移動します", 16},
        {"IDM_MNUFMTVIEWPIC", u"図の表示切り替え(&V)", u"背景図を表示したり非表示にしたりします", 16, K::StateButton},
        {"IDM_MNUFMTLABEL", u"ラベルの直接編集(&E)", u"ラベルの内容を直接編集できるようにします", 16, K::StateButton},
        {"IDM_MNUFMTCOLOR", u"色の設定(&C)...", u"セルの色を設定します", 32},
        {"IDM_MNUFMTPIC", u"背景図の書式設定(&P)...", u"背景図の書式設定をします", 16},
        {"IDM_MNUFMTEASYSPR", u"表簡易作成(&S)...", u"設定にしたがって表を作成します", 16},
        {"IDM_MNUFMTROCK", u"コントロールのロック(&L)", u"コントロールをロックします", 16, K::StateButton},
        {"IDM_BOLD", u"太字(&B)", u"フォントを太字にします", 16, K::StateButton, u"フォント"},
        {"IDM_ITALIC", u"斜体(&I)", u"フォントを斜体にします", 16, K::StateButton, u"フォント"},
        {"IDM_UNDERLINE", u"下線(&U)", u"フォントに下線をつけます", 16, K::StateButton, u"フォント"},
        {"IDM_MNUFONTZOOM0", u"フォントの拡大(&P)", u"フォントを大きくします", 16, K::Button, u"フォント"},
        {"IDM_MNUFONTZOOM1", u"フォントの縮小(&M)", u"フォントを小さくします", 16, K::Button, u"フォント"},
        {"IDM_FONT", u"フォント(&F)", u"フォントを変更します", 16, K::ComboBox, u"フォント"},
        {"IDM_FONTSIZE", u"フォントサイズ(&S)", u"フォントサイズを変更します", 16, K::ComboBox, u"フォント"},
        {"IDM_MNUCTRLX", u"Ｘ(cm)", u"コントロールのX座標を変更します", 16, K::EditBox, u"コントロールの位置"},
        {"IDM_MNUCTRLY", u"Ｙ(cm)", u"コントロールのY座標を変更します", 16, K::EditBox, u"コントロールの位置"},
        {"IDM_MNUCTRLW", u"幅(cm)", u"コントロールの幅を変更します", 16, K::EditBox, u"コントロールの位置"},
        {"IDM_MNUCTRLH", u"高さ(cm)", u"コントロールの高さを変更します", 16, K::EditBox, u"コントロールの位置"},
        {"IDM_COLOR", u"色の設定", u"選択したセルの色を変更", NoMask, K::Button, u"色"},

        // Tools, layout files, special-input sheets.
        {"IDM_MNUTOOLKIHON", u"基本情報(&K)...", u"基本情報を表示します", 30},
        {"IDM_MNUTOOLDOCUMAKER", u"代理・代行申請者情報(&D)", u"書類作成者情報を表示します", 30},
        {"IDM_MNUTOOLTEILIST", u"提出先リスト(&L)...", u"提出先リストを表示します", 30},
        {"IDM_MNUTOOLSYOMAS", u"職名マスタ(&P)...", u"職名マスタの編集画面を表示します", 31},
        {"IDM_MNUTOOLSELSIKAKU", u"資格選択(&E)...", u"資格選択画面を表示します", NoMask},
        {"IDM_MNUPOPSELSIKAKU", u"資格選択(&E)...", u"資格選択画面を表示します", NoMask},
        {"IDM_MNUTOOLSELCODE", u"業種コード選択(&C)...", u"業種コード選択画面を表示します", NoMask},
        {"IDM_MNUPOPSELCODE", u"業種コード(&C)...", u"業種コード選択画面を表示します", NoMask},
        {"IDM_MNUTOOLSORT", u"並び替え(&S)...", u"", NoMask},
        {"IDM_MNUSORTASC", u"昇順(&A)", u"昇順で並び替えを行います", NoMask},
        {"IDM_MNUSORTDSC", u"降順(&D)", u"降順で並び替えを行います", NoMask},
        {"IDM_MNUTOOLSYOKU", u"職員名簿(&N)", u"", NoMask},
        {"IDM_MNUTOOLOPT", u"オプション(&O)...", u"オプション画面を表示します", 63},
        {"IDM_MNUSTYOPEN", u"書式ファイルを開く(&O)...", u"書式ファイルを開く", 31},
        {"IDM_MNUSTYSAVE", u"書式ファイルの上書き保存(&S)", u"書式ファイルを上書き保存します", 30},
        {"IDM_MNUSTYNAMESAVE", u"名前を付けて書式ファイルの保存(&A)...", u"名前をつけて書式ファイルを保存します", 30},
        {"IDM_MNUSTYDEFAULT", u"既定の書式を開く(&P)", u"既定の書式を開きます", 31},
        {"IDM_MNUSTYRECENT1", u"&1", u"最近使ったスタイルを開きます", 31},
        {"IDM_MNUSTYRECENT2", u"&2", u"最近使ったスタイルを開きます", 31},
        {"IDM_MNUSTYRECENT3", u"&3", u"最近使ったスタイルを開きます", 31},
        {"IDM_MNUSTYRECENT4", u"&4", u"最近使ったスタイルを開きます", 31},
        {"IDM_MNUSPRNEW", u"都道府県特殊入力データの新規作成(&N)", u"新しく都道府県特殊入力データを作成します", 32},
        {"IDM_MNUSPROPEN", u"都道府県特殊入力データを開く(&O)...", u"都道府県特殊入力データを開きます", 32},
        {"IDM_MNUSPRSAVE", u"都道府県特殊入力データの上書き保存(&S)", u"都道府県特殊入力データを上書き保存します", 32},
        {"IDM_MNUSPRNAMESAVE", u"名前を付けて都道府県特殊入力データの保存(&A)...",
         u"名前を付けて都道府県特殊入力データを保存します", 32},
        {"IDM_MNUSPRSTYLE", u"都道府県特殊入力データの書式設定(&C)...", u"都道府県特殊入力データの書式を設定します", 32},

        // Window and help.
        {"IDM_MNUWINTILEH", u"上下に並べて表示(&H)", u"ウインドウを上下に並べて表示します", 63},
        {"IDM_MNUWINTILEV", u"左右に並べて表示(&V)", u"ウインドウを左右に並べて表示します", 63},
        {"IDM_MNUWINCASCADE", u"重ねて表示(&C)", u"ウインドウを重ねて表示します", 63},
        {"IDM_MNUUPDATE", u"アップデートの確認(&C)...",
         u"システムの最新のアップデートプログラムが公開されているか確認します。", 7},
        {"IDM_MNUUPDATESETTING", u"アップデートの確認の設定(&S)...", u"", 7},
        {"IDM_MNUHELPTOPIC", u"目次(&H)...", u"トピックの検索をします", 63},
        {"IDM_MNUHELPMOVIE", u"デモムービー(&M)...", u"デモムービーを起動します", 63},
        {"IDM_MNUHELPVERSION", u"バージョン情報(&A)...", u"バージョン情報を表示します", 63},

        // Sort entries of the third pop-up: no command.
        {"IDM_SORTFNAME", u"ファイル名", u"", NoMask, K::Button, u"ソート"},
        {"IDM_SORTUPDATE", u"更新日", u"", NoMask, K::Button, u"ソート"},
        {"IDM_SORTKAISHA", u"会社名", u"", NoMask, K::Button, u"ソート"},
        {"IDM_SORTKANA", u"フリガナ", u"", NoMask, K::Button, u"ソート"},
        {"IDM_SORTSINSEI", u"申請日", u"", NoMask, K::Button, u"ソート"},
    };

    // Tool-tips that differ from the plain caption.
    const QHash<QString, QString> tips = {
        {QStringLiteral("IDM_FONT"), s(u"フォントを変更します")},
        {QStringLiteral("IDM_FONTSIZE"), s(u"フォントサイズを変更します")},
        {QStringLiteral("IDM_BOLD"), s(u"フォントを太字にします")},
        {QStringLiteral("IDM_ITALIC"), s(u"フォントを斜体にします")},
        {QStringLiteral("IDM_UNDERLINE"), s(u"フォントに下線をつけます")},
        {QStringLiteral("IDM_COLOR"), s(u"色の設定をします")},
        {QStringLiteral("IDM_MNUFMTZOOM"), s(u"表示倍率を変更します")},
    };

    QList<ToolDef> list;
    for (const Row &r : rows) {
        ToolDef t;
        t.id = QString::fromLatin1(r.id);
        t.caption = s(r.caption);
        t.statusText = s(r.status);
        t.mask = r.mask;
        t.kind = r.kind;
        t.category = s(r.category);
        t.tip = tips.value(t.id);
        if (iconTools().contains(t.id))
            t.icon = t.id;
        list.append(t);
    }
    for (int i = 0; i <= 47; ++i) {
        ToolDef t;
        t.id = QStringLiteral("IDM_COLOR%1").arg(i, 2, 10, QLatin1Char('0'));
        t.caption = s(u"色の設定");
        t.category = s(u"色");
        list.append(t);
    }

    auto set = [&list](const char *id, auto &&f) {
        for (ToolDef &t : list)
            if (t.id == QLatin1String(id))
                f(t);
    };
    set("IDM_FONTSIZE", [](ToolDef &t) {
        t.text = QStringLiteral("14");
        for (int n : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
            t.list << QString::number(n);
    });
    // The insert tools: the one armed is shown pressed.
    for (int n = 0; n <= 8; ++n)
        set(qPrintable(QStringLiteral("IDM_MNUINSCTRL%1").arg(n)), [](ToolDef &t) { t.group = QStringLiteral("insert"); });
    // The standard editing keys of the menu-bar commands (their pop-up copies show none, so that a key
    // names one command).
    const std::pair<const char *, QKeySequence> keys[] = {
        {"IDM_MNUEDITUNDO", QKeySequence(Qt::CTRL | Qt::Key_Z)},  {"IDM_MNUEDITCUT", QKeySequence(Qt::CTRL | Qt::Key_X)},
        {"IDM_MNUEDITCOPY", QKeySequence(Qt::CTRL | Qt::Key_C)},  {"IDM_MNUEDITPASTE", QKeySequence(Qt::CTRL | Qt::Key_V)},
        {"IDM_MNUEDITALL", QKeySequence(Qt::CTRL | Qt::Key_A)},   {"IDM_MNUEDITDEL", QKeySequence(Qt::Key_Delete)},
    };
    for (const auto &[id, key] : keys)
        set(id, [&key](ToolDef &t) { t.shortcut = key; });
    set("IDM_MNUFMTZOOM", [](ToolDef &t) {
        t.text = QStringLiteral("100%");
        t.list = {QStringLiteral("75%"), QStringLiteral("100%"), QStringLiteral("150%"), QStringLiteral("200%"),
                  QStringLiteral("500%")};
    });
    return list;
}

QHash<QString, QStringList> buildMenus()
{
    auto items = [](std::initializer_list<const char *> ids) {
        QStringList out;
        for (const char *id : ids)
            out << QString::fromLatin1(id);
        return out;
    };
    QHash<QString, QStringList> m;
    m[QStringLiteral("IDM_MNUFILE")] =
        items({"IDM_MNUFILENEW", "IDM_MNUFILEOPEN", "-", "IDM_MNUFILEOVWRITE", "IDM_MNUFILESAVE", "-",
               "IDM_MNUFILELOADQDT", "-", "IDM_MNUFILEEXPORT", "-", "IDM_MNUFILEPREV", "IDM_MNUFILEPRINT", "-",
               "IDM_MNUFILESELSCAN", "-", "IDM_MNUFILERECENT1", "IDM_MNUFILERECENT2", "IDM_MNUFILERECENT3",
               "IDM_MNUFILERECENT4", "-", "IDM_MNUFILEEXIT"});
    m[QStringLiteral("IDM_MNUFILEEXPORT")] = items({"IDM_MNUEXSYOKUIN"});
    m[QStringLiteral("IDM_MNUEDIT")] =
        items({"IDM_MNUEDITUNDO", "-", "IDM_MNUEDITCUT", "IDM_MNUEDITCOPY", "IDM_MNUEDITPASTE", "-",
               "IDM_MNUEDITDEL", "IDM_MNUEDITPAGEDEL", "IDM_MNUEDITDELROW", "IDM_MNUEDITDELCOL", "-",
               "IDM_MNUEDITFUKUSHA", "-", "IDM_MNUEDITSHEET", "-", "IDM_MNUEDITALL"});
    m[QStringLiteral("IDM_MNUVIEW")] =
        items({"IDM_MNUVIEWDATA", "IDM_MNUVIEWDESIGN", "IDM_MNUVIEWSPREAD", "-", "IDM_MNUVIEWPRO", "-",
               "IDM_MNUVIEWMOVE", "-", "IDM_MNUVIEWMOVETOOL", "-", "IDM_MNUVIEWFSIZE", "-", "IDM_MNUVIEWTLB",
               "IDM_MNUVIEWTLBC"});
    m[QStringLiteral("IDM_MNUVIEWMOVE")] =
        items({"IDM_MNUVIEWTOP", "IDM_MNUVIEWBACK", "IDM_MNUVIEWNEXT", "IDM_MNUVIEWLAST"});
    m[QStringLiteral("IDM_MNUVIEWTLB")] = items({"IDM_MNUTLB0", "IDM_MNUTLB1", "IDM_MNUTLB2", "IDM_MNUTLB3",
                                                 "IDM_MNUTLB4", "IDM_MNUTLB5", "IDM_MNUTLB6"});
    m[QStringLiteral("IDM_MNUINSERT")] =
        items({"IDM_MNUINSCTRL", "-", "IDM_MNUINSSHEET", "IDM_MNUINSPAGE", "IDM_MNUINSADDPAGE", "IDM_MNUINSROW",
               "IDM_MNUINSADDROW", "IDM_MNUINSCOL", "IDM_MNUINSADDCOL", "-", "IDM_MNUINSBACKGR",
               "IDM_MNUFILELOADSCAN"});
    m[QStringLiteral("IDM_MNUINSCTRL")] =
        items({"IDM_MNUINSCTRL0", "IDM_MNUINSCTRL1", "IDM_MNUINSCTRL2", "IDM_MNUINSCTRL3", "IDM_MNUINSCTRL4",
               "IDM_MNUINSCTRL5", "IDM_MNUINSCTRL6", "IDM_MNUINSCTRL7", "IDM_MNUINSCTRL8"});
    m[QStringLiteral("IDM_MNUFORMAT")] =
        items({"IDM_MNUFMTALIGN", "IDM_MNUFMTORDER", "-", "IDM_MNUFMTVIEWPIC", "IDM_MNUFMTLABEL", "-",
               "IDM_MNUFMTCOLOR", "-", "IDM_MNUFMTPIC", "-", "IDM_MNUFMTEASYSPR", "-", "IDM_MNUFMTROCK"});
    m[QStringLiteral("IDM_MNUFMTALIGN")] = items({"IDM_MNUALIGNL", "IDM_MNUALIGNR", "IDM_MNUALIGNT",
                                                  "IDM_MNUALIGNB", "-", "IDM_MNUHEIGHT", "IDM_MNUWIDTH"});
    m[QStringLiteral("IDM_MNUFMTORDER")] = items({"IDM_MNUORDERFRONT", "IDM_MNUORDERBACK"});
    m[QStringLiteral("IDM_MNUTOOL")] =
        items({"IDM_MNUTOOLKIHON", "IDM_MNUTOOLDOCUMAKER", "-", "IDM_MNUTOOLTEILIST", "IDM_MNUTOOLSYOMAS", "-",
               "IDM_MNUTOOLSELSIKAKU", "IDM_MNUTOOLSELCODE", "-", "IDM_MNUTOOLSORT", "-", "IDM_MNUTOOLOPT"});
    m[QStringLiteral("IDM_MNUSTYLE")] = items({"IDM_MNUSTYOPEN", "IDM_MNUSTYSAVE", "IDM_MNUSTYNAMESAVE", "-",
                                               "IDM_MNUSTYDEFAULT", "-", "IDM_MNURECENTSTYLE"});
    m[QStringLiteral("IDM_MNURECENTSTYLE")] =
        items({"IDM_MNUSTYRECENT1", "IDM_MNUSTYRECENT2", "IDM_MNUSTYRECENT3", "IDM_MNUSTYRECENT4"});
    m[QStringLiteral("IDM_MNUSPREAD")] = items(
        {"IDM_MNUSPRNEW", "IDM_MNUSPROPEN", "IDM_MNUSPRSAVE", "IDM_MNUSPRNAMESAVE", "-", "IDM_MNUSPRSTYLE"});
    m[QStringLiteral("IDM_MNUWINDOW")] = items({"IDM_MNUWINTILEH", "IDM_MNUWINTILEV", "IDM_MNUWINCASCADE"});
    m[QStringLiteral("IDM_MNUHELP")] = items(
        {"IDM_MNUUPDATE", "IDM_MNUUPDATESETTING", "-", "IDM_MNUHELPTOPIC", "-", "IDM_MNUHELPVERSION"});
    m[QStringLiteral("IDM_MNUPOPUP1")] =
        items({"IDM_MNUPOPCUT", "IDM_MNUPOPCOPY", "IDM_MNUPOPPASTE", "-", "IDM_MNUPOPDEL", "-",
               "IDM_MNUEDITFUKUSHA", "-", "IDM_MNUFMTALIGN", "IDM_MNUFMTORDER", "-", "IDM_MNUVIEWPRO",
               "IDM_MNUFMTEASYSPR"});
    m[QStringLiteral("IDM_MNUPOPUP2")] =
        items({"IDM_MNUPOPCUT", "IDM_MNUPOPCOPY", "IDM_MNUPOPPASTE", "-", "IDM_MNUPOPDEL", "-", "IDM_MNUPOPROW",
               "IDM_MNUINSADDROW", "IDM_MNUEDITDELROW", "-", "IDM_MNUPOPCOL", "IDM_MNUINSADDCOL",
               "IDM_MNUEDITDELCOL", "-", "IDM_MNUPOPSELSIKAKU", "IDM_MNUPOPSELCODE"});
    m[QStringLiteral("IDM_MNUPOPUP3")] =
        items({"IDM_SORTFNAME", "IDM_SORTUPDATE", "IDM_SORTKAISHA", "IDM_SORTKANA", "IDM_SORTSINSEI"});
    return m;
}

const QHash<QString, QStringList> &menus()
{
    static const QHash<QString, QStringList> m = buildMenus();
    return m;
}

}  // namespace

const QList<ToolDef> &tools()
{
    static const QList<ToolDef> list = buildTools();
    return list;
}

const ToolDef *find(const QString &id)
{
    static const QHash<QString, qsizetype> index = [] {
        QHash<QString, qsizetype> h;
        const QList<ToolDef> &all = tools();
        for (qsizetype i = 0; i < all.size(); ++i)
            h.insert(all[i].id, i);
        return h;
    }();
    const auto it = index.constFind(id);
    return it == index.constEnd() ? nullptr : &tools()[*it];
}

QStringList menuItems(const QString &menuId) { return menus().value(menuId); }

QStringList menuBar()
{
    return {QStringLiteral("IDM_MNUFILE"),   QStringLiteral("IDM_MNUEDIT"),   QStringLiteral("IDM_MNUVIEW"),
            QStringLiteral("IDM_MNUINSERT"), QStringLiteral("IDM_MNUFORMAT"), QStringLiteral("IDM_MNUTOOL"),
            QStringLiteral("IDM_MNUSTYLE"),  QStringLiteral("IDM_MNUSPREAD"), QStringLiteral("IDM_MNUWINDOW"),
            QStringLiteral("IDM_MNUHELP")};
}

QStringList popupMenus()
{
    return {QStringLiteral("IDM_MNUPOPUP1"), QStringLiteral("IDM_MNUPOPUP2"), QStringLiteral("IDM_MNUPOPUP3")};
}

const QList<ToolbarDef> &toolbars()
{
    static const QList<ToolbarDef> bars = [] {
        auto items = [](std::initializer_list<const char *> ids) {
            QStringList out;
            for (const char *id : ids)
                out << QString::fromLatin1(id);
            return out;
        };
        return QList<ToolbarDef>{
            {s(u"標準"),
             items({"IDM_MNUFILENEW", "IDM_MNUFILEOPEN", "IDM_MNUFILEOVWRITE", "-", "IDM_MNUFILEPREV",
                    "IDM_MNUFILEPRINT", "-", "IDM_MNUEDITUNDO", "IDM_MNUEDITCUT", "IDM_MNUEDITCOPY",
                    "IDM_MNUEDITPASTE", "IDM_MNUEDITDEL", "-", "IDM_MNUVIEWDATA", "IDM_MNUVIEWDESIGN",
                    "IDM_MNUVIEWSPREAD", "IDM_MNUVIEWPRO", "IDM_MNUVIEWFSIZE", "-", "IDM_MNUTOOLKIHON",
                    "IDM_MNUTOOLDOCUMAKER", "-", "IDM_MNUSTYOPEN", "IDM_MNUSTYSAVE", "IDM_MNUSTYDEFAULT", "-",
                    "IDM_MNUHELPTOPIC", "IDM_MNUFILEEXIT"})},
            {s(u"整列"), items({"IDM_MNUALIGNL", "IDM_MNUALIGNR", "IDM_MNUALIGNT", "IDM_MNUALIGNB", "-",
                                "IDM_MNUHEIGHT", "IDM_MNUWIDTH", "-", "IDM_MNUORDERFRONT", "IDM_MNUORDERBACK"})},
            {s(u"デザイン"),
             items({"IDM_MNUVIEWTOP", "IDM_MNUVIEWBACK", "IDM_MNUVIEWNEXT", "IDM_MNUVIEWLAST", "-",
                    "IDM_MNUINSPAGE", "IDM_MNUINSADDPAGE", "IDM_MNUEDITPAGEDEL", "-", "IDM_MNUINSSHEET",
                    "IDM_MNUINSBACKGR", "IDM_MNUFMTPIC", "IDM_MNUFMTVIEWPIC", "IDM_MNUFILELOADSCAN", "-",
                    "IDM_MNUFMTLABEL", "IDM_MNUFMTROCK", "IDM_MNUFMTEASYSPR", "IDM_MNUVIEWMOVETOOL", "-",
                    "IDM_MNUFMTZOOM"})},
            {s(u"コントロール"),
             items({"IDM_MNUINSCTRL0", "IDM_MNUINSCTRL1", "IDM_MNUINSCTRL2", "IDM_MNUINSCTRL3", "IDM_MNUINSCTRL4",
                    "IDM_MNUINSCTRL5", "IDM_MNUINSCTRL6", "IDM_MNUINSCTRL7", "IDM_MNUINSCTRL8"})},
            {s(u"位置"), items({"IDM_MNUCTRLX", "IDM_MNUCTRLY", "IDM_MNUCTRLW", "IDM_MNUCTRLH"})},
            {s(u"フォント"), items({"IDM_FONT", "IDM_FONTSIZE", "-", "IDM_BOLD", "IDM_ITALIC", "IDM_UNDERLINE", "-",
                                    "IDM_MNUFONTZOOM0", "IDM_MNUFONTZOOM1", "-", "IDM_COLOR"})},
            {s(u"編集"), items({"IDM_MNUINSROW", "IDM_MNUINSADDROW", "IDM_MNUEDITDELROW", "-", "IDM_MNUINSCOL",
                                "IDM_MNUINSADDCOL", "IDM_MNUEDITDELCOL", "-", "IDM_MNUFMTCOLOR"})},
        };
    }();
    return bars;
}

QString plainCaption(const QString &caption)
{
    static const QRegularExpression accel(QStringLiteral("\\(&.\\)|&"));
    QString t = caption;
    t.remove(accel);
    while (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t.trimmed();
}

}  // namespace mdlTools
