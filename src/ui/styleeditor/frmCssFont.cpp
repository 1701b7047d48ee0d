/*
 * Shows the font properties held by a CssFontEdit in one combo box each, plus a unit box for the
 * size. The constructor builds the boxes, lays them out from a small table and fills them from the
 * loaded values. Nothing is passed back until Ok() reads all the boxes.
 */
#include "styleeditor/frmCssFont.h"

#include "core/KdError.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

frmCssFont::frmCssFont(QWidget* owner) : CssPropertyDialog("frmCssFont", "Font", "cssfonts.htm", owner) {
    try {
        edit_ = std::make_unique<CssFontEdit>();
    } catch (const std::exception& e) {
        ReportError(e.what(), "Error in procedure Form_Load, frmCssFont.");
    }
    // The installed fonts are asked for only when the edit object exists; otherwise the list is
    // empty.
    cboFonts_ = Combo("cboFonts", edit_ ? CssFontEdit::InstalledFonts() : std::vector<std::string>(),
                      "Select Font");
    cboFamily_ = Combo("cboFamily", CssFontEdit::GenericFamilies(), "Select Font Family");
    cboFontSize_ = Combo("cboFontSize", CssFontEdit::Sizes(), "Font Size");
    cboUnit_ = UnitBox("cboUnit");
    cboFontStyle_ = Combo("cboFontStyle", CssFontEdit::Styles(), "Font Style (e.g. italic)");
    cboFontWeight_ = Combo("cboFontWeight", CssFontEdit::Weights(), "Font Weight (e.g. bold)");
    cboFontStretch_ = Combo("cboFontStretch", CssFontEdit::Stretches(), "Font Stretch");
    cboFontVariant_ = Combo("cboFontVariant", CssFontEdit::Variants(), "Font Variant");
    CommaToPoint(cboFontSize_->lineEdit());
    cboFonts_->setMinimumContentsLength(18);

    auto* grid = new QGridLayout;
    // The position in this table is the grid row, so moving Size also means moving the unit box
    // placed below.
    const struct {
        const char* label;
        QComboBox* box;
    } rows[] = {{"Fonts", cboFonts_},          {"Family", cboFamily_},          {"Size", cboFontSize_},
                {"Style", cboFontStyle_},      {"Weight", cboFontWeight_},      {"Stretch", cboFontStretch_},
                {"Variant", cboFontVariant_}};
    int row = 0;
    for (const auto& r : rows) {
        grid->addWidget(Label(r.label, r.box), row, 0);
        // Size spans one column to leave column 2 free for its unit; the other boxes span both.
        grid->addWidget(r.box, row, 1, 1, r.box == cboFontSize_ ? 1 : 2);
        ++row;
    }
    // Row 2 is the Size row, counted from 0.
    grid->addWidget(cboUnit_, 2, 2);
    grid->setColumnStretch(1, 1);
    Assemble(grid, true);

    // "[number]" empties the size box for a number to be typed.
    connect(cboFontSize_, &QComboBox::activated, this, [this](int index) {
        if (cboFontSize_->itemText(index) != "[number]") return;
        SetComboText(cboFontSize_, std::string());
        cboFontSize_->setFocus();
    });

    // When loading failed the boxes stay unfilled.
    if (!edit_) return;
    const CssFontEdit::Values& v = edit_->Loaded();
    SetComboText(cboFonts_, v.fonts);
    SetComboText(cboFamily_, v.family);
    Show(cboFontSize_, cboUnit_, v.size);
    SetComboText(cboFontStretch_, v.stretch);
    SetComboText(cboFontStyle_, v.style);
    SetComboText(cboFontVariant_, v.variant);
    SetComboText(cboFontWeight_, v.weight);
}

bool frmCssFont::Ok() {
    if (!edit_) return true;
    // The values are matched by position: fonts, family, size, style, weight, stretch, variant.
    // This differs from the order in which the constructor fills the boxes.
    return edit_->Ok({Text(cboFonts_), Text(cboFamily_), Boxes(cboFontSize_, cboUnit_), Text(cboFontStyle_),
                      Text(cboFontWeight_), Text(cboFontStretch_), Text(cboFontVariant_)});
}
