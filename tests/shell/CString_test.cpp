#include "shell/CString.h"

#include <gtest/gtest.h>

namespace {

QStringList items(const CString &list)
{
    QStringList out;
    for (const QString &item : list)
        out << item;
    return out;
}

}  // namespace

TEST(CString, AddRefusesEmptyAndRepeatedKeys)
{
    CString codes;
    int added = 0;
    codes.Added = [&added](const QString &) { ++added; };
    EXPECT_TRUE(codes.Add(QStringLiteral("010")));
    EXPECT_TRUE(codes.Add(QStringLiteral("abc")));
    EXPECT_FALSE(codes.Add(QStringLiteral("010")));
    EXPECT_FALSE(codes.Add(QStringLiteral("ABC")));
    EXPECT_FALSE(codes.Add(QString()));
    EXPECT_EQ(added, 2);
    EXPECT_EQ(codes.Count(), 2);
    EXPECT_TRUE(codes.FindKey(QStringLiteral("Abc")));
    EXPECT_FALSE(codes.FindKey(QString()));
}

TEST(CString, BeforeAndAfterByPositionOrKey)
{
    CString list;
    list.Add(QStringLiteral("b"));
    list.Add(QStringLiteral("d"));
    EXPECT_TRUE(list.Add(QStringLiteral("a"), 1));
    EXPECT_TRUE(list.Add(QStringLiteral("c"), QStringLiteral("d")));
    EXPECT_TRUE(list.Add(QStringLiteral("e"), QVariant(), 4));
    EXPECT_TRUE(list.Add(QStringLiteral("z0"), 0));    // out of range: appended
    EXPECT_TRUE(list.Add(QStringLiteral("z9"), 99));   // likewise
    EXPECT_TRUE(list.Add(QStringLiteral("bb"), QVariant(), QStringLiteral("b")));
    EXPECT_FALSE(list.Add(QStringLiteral("x"), QStringLiteral("missing")));
    EXPECT_EQ(items(list), (QStringList{"a", "b", "bb", "c", "d", "e", "z0", "z9"}));
    EXPECT_EQ(list.Item(2), QStringLiteral("b"));
    EXPECT_EQ(list.Item(QStringLiteral("C")), QStringLiteral("c"));
    EXPECT_EQ(list.Item(0), QString());
    EXPECT_EQ(list.Item(QStringLiteral("none")), QString());
}

TEST(CString, RemoveAndClearNotifyOnlyWhenSomethingGoes)
{
    CString list;
    QStringList removed;
    int cleared = 0;
    list.Removed = [&removed](const QString &key) { removed << key; };
    list.Cleared = [&cleared] { ++cleared; };
    list.Clear();
    EXPECT_EQ(cleared, 0);
    list.Add(QStringLiteral("a"));
    list.Add(QStringLiteral("b"));
    list.Add(QStringLiteral("c"));
    list.Remove(QStringLiteral("missing"));
    list.Remove(9);
    EXPECT_TRUE(removed.isEmpty());
    list.Remove(2);
    list.Remove(QStringLiteral("A"));
    EXPECT_EQ(removed, (QStringList{"b", "a"}));
    list.Clear();
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(list.Count(), 0);
}
