// The property window's picture row with picture files that show nothing: what the user sees, and
// that no object changes.
#include "designer/DesignWindowFixture.h"
#include "designer/frmProperty.h"
#include "layout/StdPicture.h"
#include "platform/PictureLoader.h"
#include "support/MetafileFixtures.h"
#include "support/PictureStandIns.h"

using namespace designertest;

// A bitmap whose header claims far more than its bytes fill, a metafile whose conversion the user
// gives up on: no picture is placed, the layout stays unchanged, and the message says so unless the
// user gave up.
TEST_F(DesignWindowTest, PictureRowPlacesNothingForAFileThatShowsNoPicture)
{
    testsupport::StandInConverters standIn;
    standIn.useEndlessConverter();
    const QByteArray bmp = testsupport::claimingBitmap(16384, 15000, 8, 1024);  // 8 bits, 16384 × 15000, in 1 KB
    struct Case {
        const char *name;
        QByteArray bytes;
        bool givenUp;
    };
    const bool metafiles = platform::pictures::metafilesSupported(platform::pictures::Kind::Wmf);
    for (const Case &k : {Case{"claims.bmp", bmp, false}, Case{"slow.wmf", testsupport::placeableWmf(), true}}) {
        SCOPED_TRACE(k.name);
        if (k.givenUp && !metafiles)
            continue;
        auto pic = page()->Pics->Add(0);
        pic->Left = 1000, pic->Top = 1000, pic->Right = 3000, pic->Bottom = 3000;
        frmDesign *d = open();
        click(d, 2000, 2000);
        frmProperty *w = propertyWindow();
        ASSERT_NE(w, nullptr);
        gDesignChanged = false;
        const QString path = standIn.write(QString::fromLatin1(k.name), k.bytes);
        platform::pictures::ScriptedPictureWait wait;
        platform::pictures::ScopedPictureWait waitScope(&wait);
        wait.giveUp();
        const qsizetype shown = prompts.shown().size();
        if (!k.givenUp)
            prompts.answer(platform::vbOK);
        loadPictureFile(*w, path);
        if (k.givenUp) {
            EXPECT_EQ(prompts.shown().size(), shown) << "the user knows";
        } else {
            ASSERT_EQ(prompts.shown().size(), shown + 1);
            EXPECT_EQ(prompts.shown().last().text, platform::pictures::unreadableMessage(path));
        }
        EXPECT_EQ(pic->pic, nullptr);
        EXPECT_FALSE(gDesignChanged);
        page()->Pics->Remove(1);
    }
}
