#include "shell/mdlCheckUpdate.h"

#include "platform/Clock.h"
#include "platform/Prompts.h"
#include "shell/MdlMainHelpers.h"
#include "shell/MdlRegistory.h"
#include "shell/basInputDate.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

namespace mdlCheckUpdate {

namespace {

const QString kUpdaterName = QStringLiteral("ostrel-update");

QString get(const StoredValue &value)
{
    return MdlRegistory::Read(value);
}

void put(const StoredValue &value, const QString &text)
{
    MdlRegistory::Write(value, text);
}

// A stored number; a text that does not convert counts as `otherwise`.
qint32 number(const QString &text, qint32 otherwise)
{
    return MdlMain::TextToNumber(text) ? MdlMain::TextToLong(text) : otherwise;
}

QString &updaterFolder()
{
    static QString folder;
    return folder;
}

bool &requested()
{
    static bool flag = false;
    return flag;
}

}  // namespace

const QList<IntervalChoice> &IntervalChoices()
{
    static const QList<IntervalChoice> choices = {
        {QStringLiteral("確認しない"), 0}, {QStringLiteral("毎日"), 1},    {QStringLiteral("3日毎"), 3},
        {QStringLiteral("7日毎"), 7},      {QStringLiteral("15日毎"), 15}, {QStringLiteral("30日毎"), 30},
    };
    return choices;
}

QString DateText(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy/MM/dd"));
}

int CurrentChoiceIndex()
{
    const qint32 check = number(get(SettingValues::UpdateCheck), 0);
    const qint32 interval = number(get(SettingValues::UpdateInterval), 0);
    if (check == 0 || interval == 0)
        return 0;
    const QList<IntervalChoice> &choices = IntervalChoices();
    for (qsizetype i = choices.size() - 1; i >= 0; --i)
        if (choices.at(i).days <= interval)
            return int(i);
    return -1;
}

void StoreChoice(int index)
{
    if (index < 0 || index >= IntervalChoices().size())
        return;
    if (index == 0) {
        put(SettingValues::UpdateCheck, QStringLiteral("0"));
        return;
    }
    const int days = IntervalChoices().at(index).days;
    put(SettingValues::UpdateCheck, QStringLiteral("1"));
    put(SettingValues::UpdateInterval, QString::number(days));
    put(SettingValues::UpdateCheckDate, DateText(platform::clock::today().addDays(days)));
}

QString DueQuestion()
{
    return QStringLiteral("システムの最新のアップデートファイルが公開されているか確認しますか？"
                          "確認にはお使いのパソコンがインターネットに接続されている必要があります。");
}

bool IsUpdateCheckDue(const std::function<void()> &showIntervalDialog)
{
    const qint32 check = number(get(SettingValues::UpdateCheck), 0);
    if (check == 0)
        return false;
    // An interval that does not read as a number takes the value of UpdateCheck, as it always did.
    const qint32 interval = number(get(SettingValues::UpdateInterval), check);
    if (interval == 0)
        return false;

    const QDate today = platform::clock::today();
    QDate due;
    if (const auto stored = basInputDate::ParseDate(get(SettingValues::UpdateCheckDate)))
        due = *stored;
    else {
        due = today;
        put(SettingValues::UpdateCheckDate, DateText(today));
    }
    if (today < due)
        return false;

    const int answer = platform::MsgBox(DueQuestion(), platform::vbOKCancel | platform::vbInformation,
                                        MdlRegistory::SettingsTitle());
    if (answer == platform::vbOK) {
        put(SettingValues::UpdateCheckDate, DateText(today.addDays(interval)));
        return true;
    }
    if (showIntervalDialog)
        showIntervalDialog();
    // The question comes back after the interval, not at every start (a new choice in the dialog has
    // set its own date already).
    const auto next = basInputDate::ParseDate(get(SettingValues::UpdateCheckDate));
    if (!next || *next <= today)
        put(SettingValues::UpdateCheckDate,
            DateText(today.addDays(number(get(SettingValues::UpdateInterval), check))));
    return false;
}

void SetUpdaterFolder(const QString &folder)
{
    updaterFolder() = folder;
}

QString UpdaterPath()
{
    QString folder = updaterFolder();
    if (folder.isEmpty())
        folder = QCoreApplication::applicationDirPath();
    const QFileInfo updater(folder + u'/' + kUpdaterName);
    return updater.isFile() && updater.isExecutable() ? updater.absoluteFilePath() : QString();
}

bool RequestUpdaterAtExit()
{
    requested() = !UpdaterPath().isEmpty();
    return requested();
}

QString NoUpdaterMessage()
{
    return QStringLiteral("アップデートを確認するプログラム（") + kUpdaterName +
           QStringLiteral("）がインストールされていないため、確認できませんでした。") + QStringLiteral("\r\n") +
           QStringLiteral("何もダウンロードされていません。");
}

bool RunUpdater()
{
    if (RequestUpdaterAtExit())
        return true;
    platform::MsgBox(NoUpdaterMessage(), platform::vbInformation, MdlRegistory::SettingsTitle());
    return false;
}

bool IsUpdaterRequested()
{
    return requested();
}

void CancelUpdaterRequest()
{
    requested() = false;
}

bool StartRequestedUpdater()
{
    if (!requested())
        return false;
    requested() = false;
    const QString program = UpdaterPath();
    if (program.isEmpty())
        return false;
    return QProcess::startDetached(program, QStringList(), QFileInfo(program).absolutePath());
}

}  // namespace mdlCheckUpdate
