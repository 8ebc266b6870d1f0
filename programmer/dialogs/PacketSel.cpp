/*
 * Edits one port's packet framing, chosen from the modem's five presets, an interface brand, or
 * the port's own numbers under User Selectable. Each showing reloads the preset names and the
 * brand list for the modem's type and firmware, then SetDisplay picks the option that matches the
 * port's Packet id. Every change runs BackUpPort, the change, then PortValidate, both gated by
 * Validate. onChosen also fires for options set from code, so handlers that rewrite other options
 * turn Validate off around that, and each change is backed up and checked once.
 */
#include "PacketSel.h"

#include "BrandQueries.h"
#include "ConfigurationEditor.h"
#include "DataControl.h"
#include "FontScale.h"
#include "ModemQueries.h"
#include "NumericBox.h"
#include "RuntimeError.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QRadioButton* option(const QString& name, const QString& caption, QWidget* parent)
{
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(name);
    return button;
}

QLabel* label(const QString& name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    // Texts from files, databases and modems are shown as they are, never as markup.
    l->setTextFormat(Qt::PlainText);
    return l;
}

// Runs the handler whenever the option becomes chosen, by the user or from code.
void onChosen(QRadioButton* button, QObject* context, std::function<void()> handler)
{
    // toggled also fires for the option being switched off; only the one switched on runs the
    // handler, once per choice.
    QObject::connect(button, &QRadioButton::toggled, context, [handler = std::move(handler)](bool on) {
        if (on) handler();
    });
}

}  // namespace

PacketSel::PacketSel(ConfigurationEditor& editor, QWidget* parent)
    : EditDialog(editor, QStringLiteral("PacketSel"), QStringLiteral("Select Packet Setting"), parent)
{
    ModemData = new DataControl(QStringLiteral("ModemData"), this);
    BrandData = new DataControl(QStringLiteral("BrandData"), this);

    LayOutToFit();
    QVBoxLayout* layout = Contents();
    auto* sources = new QButtonGroup(this);
    auto* presets = new QGridLayout;
    presets->setHorizontalSpacing(6);
    // First has no label at element 0: User Selectable (PacketOption 0) is placed on its own
    // further down.
    First[0] = nullptr;
    for (int i = 1; i <= 5; ++i) {
        PacketOption[i] = option(QStringLiteral("PacketOption(%1)").arg(i), QString(), this);
        First[i] = label(QStringLiteral("First(%1)").arg(i), QString(), this);
        First[i]->setMinimumWidth(FontScale::Scaled(150));
        First[i]->setBuddy(PacketOption[i]);
        sources->addButton(PacketOption[i]);
        // Presets 1 to 3 on the left, 4 and 5 on the right.
        const int row = (i - 1) % 3, column = (i - 1) / 3 * 2;
        // For example, preset 5 goes to row 1, column 2, and its name to column 3.
        presets->addWidget(PacketOption[i], row, column);
        presets->addWidget(First[i], row, column + 1);
    }
    presets->setColumnStretch(1, 1);
    presets->setColumnStretch(3, 1);
    layout->addLayout(presets);

    auto* brands = new QHBoxLayout;
    BrandName = option(QStringLiteral("BrandName"), QString(), this);
    BrandList = new QComboBox(this);
    BrandList->setObjectName(QStringLiteral("BrandList"));
    BrandList->setMinimumWidth(FontScale::Scaled(240));
    // The brand option is in one exclusive group with the presets and User Selectable, so at most
    // one source is chosen.
    sources->addButton(BrandName);
    brands->addWidget(BrandName);
    brands->addWidget(BrandList, 1);
    layout->addLayout(brands);

    PacketOption[0] = option(QStringLiteral("PacketOption(0)"), QStringLiteral("User Selectable"), this);
    sources->addButton(PacketOption[0]);
    layout->addWidget(PacketOption[0]);

    Frame1 = Frame(QStringLiteral("Frame1"), QStringLiteral("Custom Select"), this);
    auto* custom = new QGridLayout(Frame1);
    CharTimer = Box(QStringLiteral("CharTimer"), Frame1, [this] { CharTimer_LostFocus(); });
    Framesize = Box(QStringLiteral("Framesize"), Frame1, [this] { Framesize_LostFocus(); });
    EOMChar = Box(QStringLiteral("EOMChar"), Frame1, [this] { EOMChar_LostFocus(); });
    custom->addWidget(label(QStringLiteral("Label1"), QStringLiteral("Char Input Timer"), Frame1), 0, 0);
    custom->addWidget(label(QStringLiteral("Label2"), QStringLiteral("Max Frame Size"), Frame1), 0, 1);
    custom->addWidget(label(QStringLiteral("Label3"), QStringLiteral("E.O.M  Char"), Frame1), 0, 2);
    custom->addWidget(CharTimer, 1, 0);
    custom->addWidget(Framesize, 1, 1);
    custom->addWidget(EOMChar, 1, 2);
    Frame2 = Frame(QStringLiteral("Frame2"), QString(), Frame1);
    auto* live = new QVBoxLayout(Frame2);
    LiveEnable = option(QStringLiteral("LiveEnable"), QStringLiteral("Enable Live Frame"), Frame2);
    LiveDisable = option(QStringLiteral("LiveDisable"), QStringLiteral("Disable Live Frame"), Frame2);
    live->addWidget(LiveEnable);
    live->addWidget(LiveDisable);
    auto* eom = new QVBoxLayout;
    EOMEnable = option(QStringLiteral("EOMEnable"), QStringLiteral("Enable EOM"), Frame1);
    EOMDisable = option(QStringLiteral("EOMDisable"), QStringLiteral("Disable EOM"), Frame1);
    eom->addWidget(EOMEnable);
    eom->addWidget(EOMDisable);
    custom->addWidget(Frame2, 2, 0, 1, 2);
    custom->addLayout(eom, 2, 2);
    auto* liveGroup = new QButtonGroup(this);
    liveGroup->addButton(LiveEnable);
    liveGroup->addButton(LiveDisable);
    auto* eomGroup = new QButtonGroup(this);
    eomGroup->addButton(EOMEnable);
    eomGroup->addButton(EOMDisable);
    layout->addWidget(Frame1);

    Finish = Button(QStringLiteral("Finish"), QStringLiteral("Finish"), this);
    Foot()->addStretch();
    Foot()->addWidget(Finish);

    for (int i = 0; i <= 5; ++i) onChosen(PacketOption[i], this, [this, i] { PacketOption_Click(i); });
    onChosen(BrandName, this, [this] { BrandName_Click(); });
    onChosen(EOMEnable, this, [this] { EOMEnable_Click(); });
    onChosen(EOMDisable, this, [this] { EOMDisable_Click(); });
    onChosen(LiveEnable, this, [this] { LiveEnable_Click(); });
    onChosen(LiveDisable, this, [this] { LiveDisable_Click(); });
    // Only the user's pick, never a choice made from code.
    connect(BrandList, &QComboBox::activated, this, [this](int row) { BrandList_Click(row); });
    connect(Finish, &QPushButton::clicked, this, [this] { Finish_Click(); });
    Form_Load();
}

void PacketSel::Form_Load()
{
    ModemData->DatabaseName = Editor.ModemData.DatabaseName;
    ModemData->RecordSource = Editor.ModemData.RecordSource;
    BrandData->DatabaseName = Editor.ModemData.DatabaseName;
}

void PacketSel::Form_Activate()
{
    ModemData->DatabaseName = Editor.ModemData.DatabaseName;
    ModemData->RecordSource = Editor.ModemData.RecordSource;
    // From here on, backups and checks run, including in the handlers that SetDisplay below sets
    // off.
    Validate = true;
    BrandData->DatabaseName = Editor.ModemData.DatabaseName;
    // The brand query depends on the current modem's type and firmware, so it is rebuilt at each
    // showing.
    BrandData->RecordSource = BrandQueries::BrandList(Modem().ModemType, Modem().Firmware);
    // Both lists are emptied together and filled together below, so a brand's row in BrandList is
    // its index in brandIds_.
    brandIds_.clear();
    BrandList->clear();
    try {
        ModemData->Refresh();
        for (int i = 1; i <= 5; ++i)
            First[i]->setText(ModemData->HasRecords()
                                  ? ModemData->Row(ModemQueries::ModemTable).Text(QStringLiteral("Packet%1").arg(i))
                                  : QString());
        BrandData->Refresh();
        for (; !BrandData->Eof(); BrandData->MoveNext()) {
            const CheckedRow brand = BrandData->Row(QStringLiteral("brandlist"));
            BrandList->addItem(brand.Text(QStringLiteral("BrandName")));
            brandIds_ << brand.Int16(QStringLiteral("PacketID"));
        }
    } catch (const RuntimeError& error) {
        Editor.ShowError(error);
    }
    SetDisplay();
}

int16_t PacketSel::presetId(int Index)
{
    // Reads the preset's packet id from the editor's own modem data, not from this dialog's
    // ModemData.
    return Editor.ModemData.Row(ModemQueries::ModemTable).Int16(QStringLiteral("Packet%1Setting").arg(Index));
}

void PacketSel::showList(const QString& prompt, int row)
{
    BrandList->setPlaceholderText(prompt);
    BrandList->setCurrentIndex(row);
}

void PacketSel::SetDisplay()
{
    if (!OldSetting) return;
    // Starting state: the list is off, with the interface prompt and no current row; the cases
    // below change it.
    BrandList->setEnabled(false);
    showList(InterfacePrompt, -1);
    BrandName->setEnabled(true);

    const int16_t p = OldSetting->Packet;
    int preset = 0;
    // The first preset whose id equals Packet wins; ids are read only when the editor's data has
    // records.
    try {
        if (Editor.ModemData.HasRecords())
            for (int i = 1; i <= 5 && !preset; ++i)
                if (p == presetId(i)) preset = i;
    } catch (const RuntimeError& error) {
        Editor.ShowError(error);
    }
    // A preset beats a brand with the same id. With no brands at all, the brand option and list
    // are switched off. An id found in neither is shown as User Selectable.
    if (preset) {
        // setChecked runs the option's handler through onChosen when the option was not already
        // chosen.
        PacketOption[preset]->setChecked(true);
    } else if (brandIds_.isEmpty()) {
        PacketOption[0]->setChecked(true);
        showList(BrandPrompt, -1);
        BrandName->setEnabled(false);
        BrandList->setEnabled(false);
    } else if (const qsizetype row = brandIds_.indexOf(p); row >= 0) {
        BrandName->setChecked(true);
        BrandList->setEnabled(true);
        showList(InterfacePrompt, int(row));
    } else {
        PacketOption[0]->setChecked(true);
    }
    showRecord();
    // The custom numbers can be edited only under User Selectable.
    Frame1->setEnabled(PacketOption[0]->isChecked());
}

// The EOM and live choices and the three numbers as the port holds them.
void PacketSel::showRecord()
{
    (OldSetting->EOMEnable ? EOMEnable : EOMDisable)->setChecked(true);
    (OldSetting->ISLive ? LiveEnable : LiveDisable)->setChecked(true);
    CharTimer->setText(QString::number(OldSetting->CharTimer));
    Framesize->setText(QString::number(OldSetting->MaxFrame));
    EOMChar->setText(QString::number(OldSetting->EOMChar));
}

void PacketSel::BackUpPort()
{
    // Nothing is backed up before the first showing sets Validate, nor while a handler has it off.
    if (Validate) TakeBackup();
}

void PacketSel::PortValidate()
{
    // The redisplay runs under Quietly, so the handlers that SetDisplay sets off neither back up
    // nor check again.
    if (Validate) CheckChange([this] { SetDisplay(); });
}

void PacketSel::PacketOption_Click(int Index)
{
    if (!OldSetting) return;
    BackUpPort();
    // User Selectable stores Packet 0; a preset replaces it with that preset's id, which SetPacket
    // then applies to the port.
    OldSetting->Packet = static_cast<int16_t>(Index);
    BrandList->setEnabled(false);
    if (Index > 0) {
        try {
            OldSetting->Packet = presetId(Index);
            Editor.SetPacket(*OldSetting, OldSetting->Packet);
        } catch (const RuntimeError& error) {
            Editor.ShowError(error);
        }
    }
    // Only User Selectable opens the custom frame, and it clears ISSlip.
    if (PacketOption[0]->isChecked()) {
        Frame1->setEnabled(true);
        OldSetting->ISSlip = false;
    } else {
        Frame1->setEnabled(false);
    }
    // showRecord sets the EOM and live options, whose handlers would otherwise back up and check
    // in the middle of this change. Validate is off for it and then restored, so the change is
    // checked once at the end.
    const bool active = Validate;
    Validate = false;
    showRecord();
    Validate = active;
    PortValidate();
}

void PacketSel::BrandName_Click()
{
    // Choosing the brand option stores nothing; the port changes only when a brand is picked from
    // the list.
    BrandList->setEnabled(true);
    Frame1->setEnabled(false);
}

void PacketSel::BrandList_Click(int row)
{
    // Ignores a pick while the list is off, and a row with no stored id.
    if (!OldSetting || !BrandList->isEnabled() || row < 0 || row >= brandIds_.size()) return;
    // A brand can be refused like any other change (SLIP where the port has
    // XON/XOFF flow control), so it is backed up and checked as every change is.
    BackUpPort();
    // Takes the row's id from brandIds_, which was filled in the same order as the list.
    OldSetting->Packet = brandIds_[row];
    Editor.SetPacket(*OldSetting, OldSetting->Packet);
    const bool active = Validate;
    Validate = false;
    showRecord();
    Validate = active;
    PortValidate();
}

void PacketSel::EOMEnable_Click()
{
    BackUpPort();
    EOMChar->setEnabled(true);
    if (OldSetting) OldSetting->EOMEnable = true;
    PortValidate();
}

void PacketSel::EOMDisable_Click()
{
    BackUpPort();
    EOMChar->setEnabled(false);
    if (OldSetting) OldSetting->EOMEnable = false;
    PortValidate();
}

void PacketSel::LiveEnable_Click()
{
    BackUpPort();
    if (OldSetting) OldSetting->ISLive = true;
    PortValidate();
}

void PacketSel::LiveDisable_Click()
{
    BackUpPort();
    if (OldSetting) OldSetting->ISLive = false;
    PortValidate();
}

void PacketSel::commit(NumericBox* box, int32_t& member)
{
    BackUpPort();
    // An empty box stores zero, and the box then shows the stored number.
    StoreWhole(box, member, EmptyText::Zero);
    PortValidate();
}

void PacketSel::CharTimer_LostFocus()
{
    if (OldSetting) commit(CharTimer, OldSetting->CharTimer);
}

void PacketSel::Framesize_LostFocus()
{
    if (OldSetting) commit(Framesize, OldSetting->MaxFrame);
}

void PacketSel::EOMChar_LostFocus()
{
    if (OldSetting) commit(EOMChar, OldSetting->EOMChar);
}

void PacketSel::ResetPacketText()
{
    // Each box is committed with its own backup and check, in this order.
    EOMChar_LostFocus();
    CharTimer_LostFocus();
    Framesize_LostFocus();
}

void PacketSel::Finish_Click()
{
    // Commits the three boxes before hiding, so the text now in each box is what gets stored.
    ResetPacketText();
    hide();
}

void PacketSel::hideEvent(QHideEvent* event)
{
    EditDialog::hideEvent(event);
    // Runs only for a hide made by the program, such as Finish or the end of exec, not one made by
    // the window system.
    if (!event->spontaneous()) Form_Deactivate();
}

void PacketSel::Form_Deactivate()
{
    BrandList->setEnabled(false);
    // The boxes are committed again only while the custom frame is enabled.
    if (Frame1->isEnabled()) ResetPacketText();
}

void PacketSel::Form_Unload() { ResetPacketText(); }
