#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// When to ask about looking for a newer version, and the updater that does the looking. The
// program has no network code of its own: an updater program installed beside it does the work, and
// it is started only when the program is really closing, never while data is open; nothing it
// downloads is run by this program.
namespace mdlCheckUpdate {

// Choices of the interval list: text and days.
struct IntervalChoice {
    QString text;
    int days;
};
const QList<IntervalChoice> &IntervalChoices();

// The choice the interval list starts on: 0 when checks are off (UpdateCheck or UpdateInterval 0),
// else the last choice whose days are at most the stored interval; -1 when none is.
int CurrentChoiceIndex();
// Stores a confirmed choice: -1 nothing; 0 ("確認しない") only UpdateCheck "0"; any other
// UpdateCheck "1", its days as UpdateInterval and today + those days as UpdateCheckDate.
void StoreChoice(int index);

// The question asked when a check is due.
QString DueQuestion();

// Whether a check is due at start-up, and if so whether the user wants one: an unreadable or
// missing date is replaced by today (so the check is due); before the stored date nothing is asked;
// else the question is asked through the prompt service. OK moves the date to today + the interval
// and gives true. Cancel calls showIntervalDialog (when given) and gives false; the question comes
// again after the interval chosen there, or after the one stored.
bool IsUpdateCheckDue(const std::function<void()> &showIntervalDialog = {});

// Dates are stored as "yyyy/MM/dd".
QString DateText(const QDate &date);

// The updater: a program at a fixed name in the folder the program is installed in. Empty when
// none is installed.
QString UpdaterPath();
// Where UpdaterPath looks (tests point it elsewhere; an empty text goes back to the install folder).
void SetUpdaterFolder(const QString &folder);

// Asks for the updater to start once the program has closed; false when none is installed.
bool RequestUpdaterAtExit();
// Said when a check was asked for and no updater is installed.
QString NoUpdaterMessage();
// The update run: true when an updater is installed and will start as soon as the program has
// closed (without one the user is told so and it gives false), so the caller closes it (start-up simply ends; the Help menu unloads the main frame, whose
// shutdown prompts may still keep the program open, and then CancelUpdaterRequest is called).
bool RunUpdater();
bool IsUpdaterRequested();
void CancelUpdaterRequest();
// Starts the requested updater, detached, with no arguments; called as the very last step of
// shutdown. False when nothing was requested or it could not start.
bool StartRequestedUpdater();

}  // namespace mdlCheckUpdate
