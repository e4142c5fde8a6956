#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

// The settings record of the program and the other values start-up reads from the settings store
// (section Options and friends under the product title), and the sibling calculation product's
// options (read only).

// One field per value of the section Options.
struct AppOptions {
    float KeyMvNoShift = 0;  // designer arrow-key step in twips without Shift
    float KeyMvShift = 0;    // with Shift
    float KeyMvCtrl = 0;     // with Ctrl
    QString DefStyleFile;    // full path of the default layout file
    QString DataPath;        // data folder, with a trailing separator when derived here
    QString StylePath;       // layout-file folder, always with a trailing separator
    quint8 PrtType = 0;      // print type code
    bool PrtAutoZoom = false;
    bool PrtBack = false;
    bool EasySprflg = false;
    qint32 DblClick = 0;
    bool StartUpDlg = false;
    bool PrtNashiMode = false;  // print "なし" in blank items
    bool SaveMessage = false;
    qint32 ShowDataDblClick = 0;
    bool ShowEachPrintSheet = false;
    bool OpenDlg = false;
    bool SaveDlg = false;
    bool OpenDlgStyle = false;
    bool SaveDlgStyle = false;
    bool SubSystemUseDefStyle = false;
};

// The settings of AppOptions that are plain values, each with its stored name and the default text
// used when the value is missing or empty. The three paths have derived defaults and are handled by
// LoadSettings itself.
template <class F>
void plainFields(AppOptions &r, F &&f)
{
    f("EasySprflg", r.EasySprflg, "True");
    f("DblClick", r.DblClick, "0");
    f("StartUpDlg", r.StartUpDlg, "True");
    f("PrtNashiMode", r.PrtNashiMode, "True");
    f("SaveMessage", r.SaveMessage, "True");
    f("KeyMvNoShift", r.KeyMvNoShift, "283.5");
    f("KeyMvShift", r.KeyMvShift, "5.67");
    f("KeyMvCtrl", r.KeyMvCtrl, "5.67");
    f("PrtType", r.PrtType, "0");
    f("PrtAutoZoom", r.PrtAutoZoom, "False");
    f("PrtBack", r.PrtBack, "False");
    f("ShowDataDblClick", r.ShowDataDblClick, "0");
    f("ShowEachPrintSheet", r.ShowEachPrintSheet, "False");
    f("OpenDlg", r.OpenDlg, "True");
    f("SaveDlg", r.SaveDlg, "True");
    f("OpenDlgStyle", r.OpenDlgStyle, "True");
    f("SaveDlgStyle", r.SaveDlgStyle, "True");
    f("SubSystemUseDefStyle", r.SubSystemUseDefStyle, "False");
}

// Which documents and items the sibling-data import takes over; every flag is -1 (true) or 0.
struct QdtImportSelection {
    std::array<qint16, 19> Kihon{};  // 0-17 are kept in the settings
    std::array<qint16, 12> Sinsei{};
    std::array<qint16, 7> Eigyo{};
    std::array<qint16, 22> JVDt{};
    std::array<qint16, 8> Keisin{};
    std::array<qint16, 4> Henko{};
    std::array<qint16, 21> Meibo{};
    std::array<qint16, 2> Tax{};
    qint16 MeiboSel = 0;  // non-zero: the full staff list; 0: the technical staff only
};

// The stored flag groups of QdtImportSelection: value-name prefix, flags, how many are stored, and
// the default of flag i.
template <class F>
void flagGroups(QdtImportSelection &r, F &&f)
{
    auto allTrue = [](int) { return true; };
    f("Kihondat", r.Kihon.data(), 18, allTrue);
    f("Sinseidat", r.Sinsei.data(), 12, allTrue);
    f("Eigyodat", r.Eigyo.data(), 7, allTrue);
    f("JVDtdat", r.JVDt.data(), 22, [](int i) { return i == 0 || i == 11; });
    f("Keisindat", r.Keisin.data(), 8, allTrue);
    f("Henkodat", r.Henko.data(), 4, allTrue);
    f("Meibodat", r.Meibo.data(), 21, allTrue);
    f("Taxdat", r.Tax.data(), 2, allTrue);
}

// The sibling product's calculation options.
struct CalcProductOptions {
    std::array<qint32, 2> Fraction{};
    qint32 KankoCalc = 0;
    qint32 SaleFlg = 0;
    qint32 SoshihonFlg = 0;
    qint32 KansanCalc = 0;
};

extern AppOptions gAppOptions;
extern QdtImportSelection gQdtImportSelection;
extern QString gSpreadFolder;  // folder of special-input sheet files
extern QString gCalcProductTitle;
extern CalcProductOptions gCalcProductOptions;
extern qint32 gKeishinCalcWay;

// A value of the program's own settings: section, name and the default text its readers pass. An
// empty default where the reader works one out (the navigator's placement, the special-input
// folder) or keeps its own (column widths).
struct StoredValue {
    const char *section;
    const char *name;
    const char *defaultText;
};

// Every value of the program's own sections that is read where it is used (the section Options
// values of AppOptions are in plainFields and LoadSettings).
namespace SettingValues {
inline constexpr StoredValue V2007FirstRun{"Options", "V2007FirstRun", "0"};
inline constexpr StoredValue TipsStyleFile{"Options", "TipsStyleFile", "0"};
inline constexpr StoredValue CompareKihon{"Options", "CompareKihon", "1"};
inline constexpr StoredValue CityCode{"Options", "CityCode", ""};
inline constexpr StoredValue CityName{"Options", "CityName", ""};
inline constexpr StoredValue SpreadRows{"Options", "SpreadRows", "500"};
inline constexpr StoredValue SpreadCols{"Options", "SpreadCols", "30"};
inline constexpr StoredValue SprEntMove{"Options", "SprEntMove", "0"};
// "1" when the frame is at least 16500 twips wide, else "0" (the navigator's rule); "1" where a
// document window or the designer opens.
inline constexpr StoredValue ShowMenuSide{"Others", "ShowMenuSide", ""};
inline constexpr StoredValue ShowMenuSideSheet{"Others", "ShowMenuSideSheet", ""};
inline constexpr StoredValue MenuLeft{"Others", "menuleft", "0"};
inline constexpr StoredValue MenuWidth{"Others", "menuwidth", "4545"};
// Seven eighths of the navigator's splitter height.
inline constexpr StoredValue MenuMainHeight{"Others", "menumainheight", ""};
// Written by the navigator, never read.
inline constexpr StoredValue MenuTop{"Others", "menutop", ""};
inline constexpr StoredValue MenuHeight{"Others", "menuheight", ""};
inline constexpr StoredValue UpdateCheck{"Update", "UpdateCheck", "1"};
inline constexpr StoredValue UpdateInterval{"Update", "UpdateInterval", "7"};
inline constexpr StoredValue UpdateCheckDate{"Update", "UpdateCheckDate", ""};
inline constexpr StoredValue ColWidthOpen{"ColWidth", "ColWidthOpen", ""};
inline constexpr StoredValue ColWidthSave{"ColWidth", "ColWidthSave", ""};
inline constexpr StoredValue ColWidthOpenStyle{"ColWidth", "ColWidthOpenStyle", ""};
inline constexpr StoredValue ColWidthSaveStyle{"ColWidth", "ColWidthSaveStyle", ""};
// The program folder by default.
inline constexpr StoredValue SpreadPath{"SpreadInfo", "SpreadPath", ""};
inline constexpr StoredValue PropertyLeft{"Property", "left", "0"};
inline constexpr StoredValue PropertyTop{"Property", "top", "0"};
inline constexpr StoredValue PropertyWidth{"Property", "width", "3700"};
inline constexpr StoredValue PropertyHeight{"Property", "height", "6800"};
}  // namespace SettingValues

namespace MdlRegistory {

// A value of the program's own sections: its text, or the default when it is missing or empty.
QString Read(const StoredValue &value);
QString Read(const StoredValue &value, const QString &defaultText);
void Write(const StoredValue &value, const QString &text);
// Recent files and layouts: value n (1 to 4) of the section RecentFile or RecentStyle; "" by default.
QString ReadRecent(const char *section, int n);
void WriteRecent(const char *section, int n, const QString &path);

// The title under which the program keeps its own sections.
QString SettingsTitle();
// The sibling product's titles: the full edition and the lite edition.
QString CalcProductTitle();
QString CalcProductLiteTitle();

// The data folder used when none is stored: "Talvorデータ" in the user's documents folder (created
// when missing), with a trailing separator.
QString DerivedDataPath();

// Reads gAppOptions, gSpreadFolder and gQdtImportSelection. A stored text that does not convert to
// the field's type leaves the field as it was.
void LoadSettings();
// Writes back what LoadSettings read.
void SaveSettings();
// Chooses the sibling product's title (the lite edition when the full one has stored nothing) and
// reads its options into gCalcProductOptions and gKeishinCalcWay.
void LoadCalcProductSettings();

// The agent-applicant details are read with the settings; their module installs its reader here.
void SetAgentDetailsLoader(std::function<void()> loader);

// Older editions' folders to look in for data files to copy, in order; empty unless configured
// (there are no older editions installed on this system by default).
void SetOldVersionFolders(const QStringList &folders);
QStringList OldVersionFolders();
// With mode 0: the first of those folders that exists; else an empty text.
QString FindOldVersionFolder(int mode = 0);

// The text a value is stored as: "True"/"False", plain decimal numbers.
QString ValueText(bool value);
QString ValueText(float value);
QString ValueText(qint32 value);
QString ValueText(quint8 value);
inline QString ValueText(const QString &value)
{
    return value;
}

}  // namespace MdlRegistory
