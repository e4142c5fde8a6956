/*
 * Fills the global records with sample desired-work codes and joint-venture figures, then starts
 * the program around them for tools that need a running main frame. fillKibou and fillJV write
 * through the same store functions the grids use, so the records hold what typing those values
 * would leave. The SampleFrame constructor runs start-up, builds and loads the frame, and only
 * then fills the samples. Its destructor clears the change flags and resets the prompt service.
 */
#include "KibouJVSample.h"
#include "../../shell/ScratchFolders.h"

#include "data/RecordSet.h"
#include "entry/application/JVKeieiGrid.h"
#include "entry/application/JVSyokuinGrid.h"
#include "entry/application/JVTotals.h"
#include "entry/application/KibouGrid.h"
#include "shell/FrameCommands.h"
#include "shell/MDIMain.h"

#include <QCoreApplication>

namespace kiboujvsample {

void fillKibou()
{
    gSinseiData.Hiritu[0] = QStringLiteral("35");
    gSinseiData.Hiritu[1] = QStringLiteral("60");
    // Each string is read from column 1, and a space leaves its cell empty. Row 6 fills all 40
    // columns, giving each kind the letters A up to its column count: "ABCDEFGH" over columns 1–8,
    // "AB" over 9–10, and so on to "ABC" over 38–40.
    const struct {
        int row;
        const char *codes;  // from column 1, a blank for an empty cell
    } rows[] = {
        {3, "ABCD    AB  AB  ABC   AB  "},
        {4, "BAC     A       CA    ABE "},
        {6, "ABCDEFGHABABABABCDABCDEFABABCDEFGABCDABC"},
        {8, "A       B   A   D     B     A      A  A  "},
    };
    for (const auto &r : rows) {
        const QString codes = QString::fromLatin1(r.codes);
        // The loop stops at the end of the string or at Cols, whichever comes first, so a shorter
        // string leaves its later columns untouched.
        for (int c = 1; c <= codes.size() && c <= KibouGrid::Cols; ++c)
            KibouGrid::StoreCode(gKibouList, c, r.row, codes.at(c - 1) == u' ' ? QString() : QString(codes.at(c - 1)));
    }
}

void fillJV()
{
    JVData &jv = gJVData;
    // The record is reset first, so every call starts from empty data.
    jv = JVData();
    JVTotals::SetOption(jv, true);
    // Staff of members ①-⑤ for a few work types: １級, ２級 and その他.
    const struct {
        int workType;
        int counts[3][5];
    } staff[] = {
        {0, {{12, 8, 5, 3, 2}, {20, 11, 9, 4, 3}, {6, 2, 1, 0, 1}}},
        {1, {{7, 6, 4, 2, 1}, {14, 9, 6, 3, 2}, {3, 1, 0, 1, 0}}},
        {4, {{3, 2, 2, 1, 0}, {9, 5, 4, 2, 1}, {2, 0, 1, 0, 0}}},
        {12, {{5, 3, 0, 1, 1}, {8, 4, 2, 1, 0}, {1, 1, 0, 0, 0}}},
        {16, {{1, 0, 1, 0, 0}, {2, 1, 1, 0, 1}, {0, 0, 0, 0, 0}}},
    };
    for (const auto &s : staff) {
        for (int cls = 0; cls < 3; ++cls) {
            // Each class takes six columns starting at FirstValueCol, and member m of class cls
            // lands at FirstValueCol + cls * 6 + m. For example, class 1 member 2 goes to
            // FirstValueCol + 8. Zero counts are skipped, which leaves their cells empty.
            for (int m = 0; m < 5; ++m) {
                if (s.counts[cls][m] > 0)
                    JVSyokuinGrid::StoreCell(jv, 0, JVSyokuinGrid::FirstValueCol + cls * 6 + m,
                                             JVSyokuinGrid::FirstWorkRow + s.workType,
                                             QString::number(s.counts[cls][m]));
            }
        }
        // For example, work type 4 gets Hyoten "1240".
        jv.SyokuinAt(0, s.workType).Hyoten = QString::number(1200 + s.workType * 10);
    }
    const char *jikoshihon[5] = {"1250000", "820000", "415500", "98000", "45000"};
    const char *syokuinsu[5] = {"312", "188", "96", "41", "27"};
    const char *keiei[5] = {"845", "790", "702", "655", "610"};
    const char *sonota[5] = {"1120", "980", "860", "744", "702"};
    // Rows 1 to 4 of each member's column receive the four figures taken from the arrays above.
    for (int m = 0; m < 5; ++m) {
        const int col = JVKeieiGrid::FirstMemberCol + m;
        JVKeieiGrid::StoreCell(jv, 0, col, 1, QString::fromLatin1(jikoshihon[m]));
        JVKeieiGrid::StoreCell(jv, 0, col, 2, QString::fromLatin1(syokuinsu[m]));
        JVKeieiGrid::StoreCell(jv, 0, col, 3, QString::fromLatin1(keiei[m]));
        JVKeieiGrid::StoreCell(jv, 0, col, 4, QString::fromLatin1(sonota[m]));
    }
    JVKeieiGrid::StoreCell(jv, 0, 8, 1, QStringLiteral("26285"));
    JVKeieiGrid::StoreCell(jv, 0, 9, 1, QStringLiteral("1205"));
    JVKeieiGrid::StoreCell(jv, 0, 8, 2, QStringLiteral("664"));
    JVKeieiGrid::StoreCell(jv, 0, 9, 2, QStringLiteral("1310"));
    JVKeieiGrid::StoreCell(jv, 0, 10, 2, QStringLiteral("2515"));
    JVKeieiGrid::StoreCell(jv, 0, 11, 2, QStringLiteral("1258"));
    JVKeieiGrid::StoreCell(jv, 0, 11, 3, QStringLiteral("852"));
    JVKeieiGrid::StoreCell(jv, 0, 11, 4, QStringLiteral("1027"));
    JVKeieiGrid::StoreCell(jv, 0, 1, 7, QStringLiteral("4865200"));
}

SampleFrame::SampleFrame() : m_clock(QDateTime(QDate(2026, 4, 1), QTime(10, 0)))
{
    // The scratch folders are set up before the instance guard is built, which takes its lock path
    // after them.
    useScratchFolders(m_scratch);
    m_guard = std::make_unique<MdlMain::InstanceGuard>(MdlMain::InstanceLockPath());
    platform::setPromptService(&m_prompts);
    frameCommands::installSubsystems();
    // If start-up fails, the constructor returns with m_frame left null, and frame() reports that
    // to the caller.
    if (!MdlMain::StartUp({QStringLiteral("ostrel")}, *m_guard))
        return;
    // This setting is saved before MDIMain is constructed and loaded.
    mdlRegControl::SaveSetting(gAppTitle, QStringLiteral("Others"), QStringLiteral("ShowMenuSide"), QStringLiteral("1"));
    m_frame = std::make_unique<MDIMain>();
    m_frame->MDIForm_Load();
    m_frame->setWindowState(Qt::WindowNoState);
    m_frame->resize(1280, 800);
    // Events still pending from the load are run before the samples are filled in.
    QCoreApplication::processEvents();
    fillKibou();
    fillJV();
    // The flag is cleared after both fills, because they go through the store functions.
    gDataChanged = false;
    frameCommands::navigator().Show();
    QCoreApplication::processEvents();
}

SampleFrame::~SampleFrame()
{
    // Both flags are cleared before the frame is destroyed. The prompt service is reset
    // afterwards, because m_prompts is destroyed right after this body and would otherwise be left
    // behind as a dangling pointer.
    gDataChanged = gDesignChanged = false;
    m_frame.reset();
    platform::setPromptService(nullptr);
}

}  // namespace kiboujvsample
