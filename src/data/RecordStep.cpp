#include "data/RecordStep.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

namespace {

template <class T>
struct IsArray : std::false_type {};
template <class T, size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};
template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<QList<T>> : std::true_type {};

template <class T>
bool same(const T &a, const T &b)
{
    // A value that is no number is the same as itself: it never counts as a change.
    if constexpr (std::is_floating_point_v<T>)
        return a == b || (std::isnan(a) && std::isnan(b));
    else
        return a == b;
}

// The field of `other` that stands where `field` of its own record stands, in the list of the
// record's fields.
template <Record R, class F>
const F &counterpart(const R &other, int index)
{
    const F *found = nullptr;
    int i = 0;
    fields(other, [&](const char *, const auto &candidate) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(candidate)>, F>)
            if (i == index)
                found = &candidate;
        ++i;
    });
    return *found;
}

// Walks the places the change made (before → after) in `now`: false where one of them no longer
// holds what the change left; with put, sets each of them to what it held before.
template <class T>
bool walk(T &now, const T &before, const T &after, bool put)
{
    if constexpr (Record<T>) {
        if (before == after)
            return true;
        bool holds = true;
        int i = 0;
        fields(now, [&](const char *, auto &field) {
            using F = std::remove_cvref_t<decltype(field)>;
            if (holds)
                holds = walk(field, counterpart<T, F>(before, i), counterpart<T, F>(after, i), put);
            ++i;
        });
        return holds;
    } else if constexpr (IsArray<T>::value) {
        for (size_t i = 0; i < now.size(); ++i)
            if (!walk(now[i], before[i], after[i], put))
                return false;
        return true;
    } else if constexpr (IsList<T>::value) {
        // Shared lists compare at once: only a list the change wrote into is walked.
        if (before == after)
            return true;
        if (before.size() != after.size() || now.size() != after.size()) {
            if (!(now == after))
                return false;
            if (put)
                now = before;
            return true;
        }
        for (qsizetype i = 0; i < now.size(); ++i) {
            if (same(before.at(i), after.at(i)))
                continue;
            if (!put) {
                if (!walk(const_cast<typename T::value_type &>(now.at(i)), before.at(i), after.at(i), false))
                    return false;
            } else if (!walk(now[i], before.at(i), after.at(i), true)) {
                return false;
            }
        }
        return true;
    } else {
        if (same(before, after))
            return true;
        if (!same(now, after))
            return false;
        if (put)
            now = before;
        return true;
    }
}

// Every record of the set, in the order the set declares them.
template <class F>
bool walkSet(RecordSet &now, const RecordSet &before, const RecordSet &after, F &&each)
{
    return each(now.gKihonData, before.gKihonData, after.gKihonData) &&
           each(now.gKessankiData, before.gKessankiData, after.gKessankiData) &&
           each(now.gRegisteredAddressData, before.gRegisteredAddressData, after.gRegisteredAddressData) &&
           each(now.gKyokaGyoshuData, before.gKyokaGyoshuData, after.gKyokaGyoshuData) &&
           each(now.gKihonOtherData, before.gKihonOtherData, after.gKihonOtherData) &&
           each(now.gReserveData, before.gReserveData, after.gReserveData) &&
           each(now.gSinseiData, before.gSinseiData, after.gSinseiData) &&
           each(now.gKojiUtiCount, before.gKojiUtiCount, after.gKojiUtiCount) &&
           each(now.gKojiUtiList, before.gKojiUtiList, after.gKojiUtiList) &&
           each(now.gKojiUtiOtherList, before.gKojiUtiOtherList, after.gKojiUtiOtherList) &&
           each(now.gGyotaiData, before.gGyotaiData, after.gGyotaiData) &&
           each(now.gSikakuSyokuinData, before.gSikakuSyokuinData, after.gSikakuSyokuinData) &&
           each(now.gKibouList, before.gKibouList, after.gKibouList) &&
           each(now.gGaitouUmu, before.gGaitouUmu, after.gGaitouUmu) &&
           each(now.gJVData, before.gJVData, after.gJVData) &&
           each(now.gKeisinKekkaData, before.gKeisinKekkaData, after.gKeisinKekkaData) &&
           each(now.gEigyoHeaderData, before.gEigyoHeaderData, after.gEigyoHeaderData) &&
           each(now.gEigyoList, before.gEigyoList, after.gEigyoList) &&
           each(now.gMeiboCount, before.gMeiboCount, after.gMeiboCount) &&
           each(now.gMeiboList, before.gMeiboList, after.gMeiboList) &&
           each(now.gMeiboOrder, before.gMeiboOrder, after.gMeiboOrder) &&
           each(now.gMeiboOtherNames, before.gMeiboOtherNames, after.gMeiboOtherNames) &&
           each(now.gMeiboBunruiNames, before.gMeiboBunruiNames, after.gMeiboBunruiNames) &&
           each(now.gHenkouData, before.gHenkouData, after.gHenkouData) &&
           each(now.gBetuData, before.gBetuData, after.gBetuData) &&
           each(now.gTaxData, before.gTaxData, after.gTaxData) &&
           each(now.gTeiCount, before.gTeiCount, after.gTeiCount) &&
           each(now.gTeiList, before.gTeiList, after.gTeiList);
}

bool walkSet(RecordSet &now, const RecordSet &before, const RecordSet &after, bool put)
{
    return walkSet(now, before, after, [put](auto &n, const auto &b, const auto &a) { return walk(n, b, a, put); });
}

// Whether the change from before to after wrote into the record.
template <class T>
bool changed(const T &before, const T &after)
{
    T was = before;
    return !walk(was, before, after, false);
}

// The steps alive, which follow the records of the shared lists as they move.
std::vector<RecordStep *> &keptSteps()
{
    static std::vector<RecordStep *> steps;
    return steps;
}

}  // namespace

RecordMoves RecordMoves::Inserted(qsizetype was, qsizetype at, qsizetype count)
{
    RecordMoves moves{was, {}};
    for (qsizetype i = 0; i < at; ++i)
        moves.from.push_back(i);
    moves.from.insert(moves.from.end(), size_t(count), -1);
    for (qsizetype i = at; i < was; ++i)
        moves.from.push_back(i);
    return moves;
}

RecordMoves RecordMoves::Removed(qsizetype was, qsizetype at, qsizetype count)
{
    RecordMoves moves{was, {}};
    for (qsizetype i = 0; i < was; ++i)
        if (i < at || i >= at + count)
            moves.from.push_back(i);
    return moves;
}

RecordMoves RecordMoves::Resized(qsizetype was, qsizetype now)
{
    return now >= was ? Inserted(was, was, now - was) : Removed(was, now, was - now);
}

bool RecordMoves::none() const
{
    if (qsizetype(from.size()) != was)
        return false;
    for (qsizetype i = 0; i < was; ++i)
        if (from[size_t(i)] != i)
            return false;
    return true;
}

bool RecordMoves::permutes() const
{
    if (qsizetype(from.size()) != was)
        return false;
    std::vector<bool> named(from.size(), false);
    for (const qsizetype i : from) {
        if (i < 0 || i >= was || named[size_t(i)])
            return false;
        named[size_t(i)] = true;
    }
    return true;
}

RecordStep::RecordStep() : m_before(gRecordSet), m_after(gRecordSet) { keptSteps().push_back(this); }

RecordStep::~RecordStep() { std::erase(keptSteps(), this); }

template <class T>
void RecordStep::Moved(const RecordSet &set, QList<T> RecordSet::*list, const RecordMoves &moves)
{
    if (&set != &gRecordSet || moves.none())
        return;
    for (RecordStep *step : keptSteps())
        step->follow(list, moves);
}

template void RecordStep::Moved(const RecordSet &, QList<MeiboRecord> RecordSet::*, const RecordMoves &);
template void RecordStep::Moved(const RecordSet &, QList<EigyoData> RecordSet::*, const RecordMoves &);
template void RecordStep::Moved(const RecordSet &, QList<KojiUtiData> RecordSet::*, const RecordMoves &);
template void RecordStep::Moved(const RecordSet &, QList<KojiUtiOtherData> RecordSet::*, const RecordMoves &);
template void RecordStep::Moved(const RecordSet &, QList<TeiData> RecordSet::*, const RecordMoves &);

template <class T>
void RecordStep::Rewritten(const RecordSet &set, QList<T> RecordSet::*list, qsizetype index,
                           bool (*wrote)(const T &before, const T &after))
{
    if (&set != &gRecordSet)
        return;
    for (RecordStep *step : keptSteps()) {
        const QList<T> &before = step->m_before.*list;
        const QList<T> &after = step->m_after.*list;
        if (index >= 0 && index < before.size() && index < after.size() && wrote(before.at(index), after.at(index)))
            step->m_lost = true;
    }
}

template void RecordStep::Rewritten(const RecordSet &, QList<KojiUtiData> RecordSet::*, qsizetype,
                                    bool (*)(const KojiUtiData &, const KojiUtiData &));
template void RecordStep::Rewritten(const RecordSet &, QList<KojiUtiOtherData> RecordSet::*, qsizetype,
                                    bool (*)(const KojiUtiOtherData &, const KojiUtiOtherData &));

template <class T>
void RecordStep::follow(QList<T> RecordSet::*list, const RecordMoves &moves)
{
    QList<T> &before = m_before.*list;
    QList<T> &after = m_after.*list;
    // A list the change left alone is passed over by every check, wherever its records went. Before
    // the change is done, what it will leave is not known yet: the records as they were follow.
    if (m_lost || (m_finished && before == after))
        return;
    const QList<T> &now = gRecordSet.*list;
    if (before.size() != moves.was || after.size() != moves.was || qsizetype(moves.from.size()) != now.size()) {
        // The list held other records than the step knows when they moved: where its own went is unknown.
        m_lost = true;
        return;
    }
    if (moves.permutes()) {
        // A save put the records in display order: the step's own lists follow them in place.
        moves.reorder(before);
        moves.reorder(after);
        return;
    }
    QList<T> movedBefore;
    QList<T> movedAfter;
    movedBefore.reserve(now.size());
    movedAfter.reserve(now.size());
    std::vector<bool> stays(size_t(moves.was), false);
    for (qsizetype p = 0; p < now.size(); ++p) {
        const qsizetype i = moves.from[size_t(p)];
        if (i >= 0 && i < moves.was && !stays[size_t(i)]) {
            stays[size_t(i)] = true;
            movedBefore.append(before.at(i));
            movedAfter.append(after.at(i));
        } else {
            // A record put in: the change wrote nothing into it.
            movedBefore.append(now.at(p));
            movedAfter.append(now.at(p));
        }
    }
    for (qsizetype i = 0; i < moves.was && !m_lost; ++i)
        if (!stays[size_t(i)] && changed(before.at(i), after.at(i)))
            m_lost = true;
    before = std::move(movedBefore);
    after = std::move(movedAfter);
}

bool RecordStep::finish()
{
    m_finished = true;
    m_after = gRecordSet;
    // Some field holds another value than before: the records as they were do not hold what the
    // change left.
    RecordSet was = m_before;
    return !walkSet(was, m_before, m_after, false);
}

bool RecordStep::holds() const
{
    if (m_lost)
        return false;
    RecordSet now = gRecordSet;
    return walkSet(now, m_before, m_after, false);
}

bool RecordStep::takeBack()
{
    if (!holds())
        return false;
    walkSet(gRecordSet, m_before, m_after, true);
    return true;
}

// Putting the change forward is taking it back with its two snapshots changed places: the same
// walk over the same fields, from what it left to what it found, under the same rules.
template <class F>
bool RecordStep::turnedAround(F &&takingBack)
{
    std::swap(m_before, m_after);
    const bool done = takingBack();
    std::swap(m_before, m_after);
    return done;
}

bool RecordStep::heldBack()
{
    return turnedAround([this] { return holds(); });
}

bool RecordStep::putForward()
{
    return turnedAround([this] { return takeBack(); });
}
