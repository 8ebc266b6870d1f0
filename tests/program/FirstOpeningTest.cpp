// A dialog whose contents change with the configuration it shows (a frame hidden,
// a shorter window) is placed for the size it shows at: its first opening lands
// where every later one does, inside the screen.
#include "MasRemSel.h"
#include "OuterSize.h"
#include "ProgramFixture.h"
#include "WhileModal.h"

#include <QApplication>
#include <QPushButton>

namespace {

const QSize Frame(2, 38);
const QRect Area(0, 32, 1024, 568);

class FirstOpeningTest : public ProgramFixture {
protected:
    FirstOpeningTest()
    {
        OuterSize::SetFrameSource([](const QWidget& w) { return w.isVisible() ? Frame : QSize(0, 0); });
        OuterSize::SetAreaSource([](const QWidget&) { return Area; });
    }
    ~FirstOpeningTest() override
    {
        OuterSize::SetAreaSource({});
        OuterSize::SetFrameSource({});
    }

    // Where the dialog stands, with its frame, at each opening.
    std::vector<QRect> Openings(const std::function<void()>& command, const char* name, int times)
    {
        std::vector<QRect> places;
        for (int i = 0; i < times; ++i) {
            const QString opened = WhileModal(command, [&](QWidget* window) {
                QApplication::processEvents();
                places.emplace_back(window->pos(), window->size() + Frame);
                window->findChild<QPushButton*>(QStringLiteral("Finish"))->click();
            });
            EXPECT_EQ(opened, QString::fromLatin1(name));
        }
        return places;
    }
};

}  // namespace

TEST_F(FirstOpeningTest, TheFirstOpeningIsPlacedAsTheLaterOnesAre)
{
    Play("lumbrel-fdx");
    modem.PowerCycle(clock.NowMs());
    ASSERT_TRUE(Load());
    form->move(Area.topLeft());
    form->show();
    ASSERT_TRUE(ReadModem());
    ASSERT_FALSE(form->Editor().CurrentModem.DiagEnable) << "the diagnostics frame hides at the first opening";
    form->Editor().CurrentModem.CAvoid = 6;
    const struct {
        const char* name;
        std::function<void()> command;
    } dialogs[] = {
        {"SIDSel", [&] { form->SIDEdit_Click(); }},
        {"MasRemSel", [&] { form->MasRemSelForm().ShowModal(); }},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.name);
        const std::vector<QRect> places = Openings(d.command, d.name, 2);
        ASSERT_EQ(places.size(), 2u);
        EXPECT_EQ(places[0], places[1]);
        EXPECT_TRUE(Area.contains(places[0]));
    }
}
