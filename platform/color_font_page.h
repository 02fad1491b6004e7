#pragma once
// The colour and font page (template 17220, "Color/Font"): list 20201 of a
// window's colour and font rows, the colour grid (cells from 19800) and the
// font controls of the font page. The selected row's font shows in the font
// controls (disabled for a colour-only row); a colour cell gives the row its
// colour. OK writes every row into its target, Cancel the copies saved when
// the page opened. The prompt line names the row under the mouse.

#include <QListWidget>
#include <vector>

#include "platform/color_grid.h"
#include "platform/font_page.h"
#include "shell/color_font_items.h"

class CColorFontPage : public CFontPage {
 public:
  static constexpr int kTemplateId = 17220;
  static constexpr int kListId = 20201;
  static constexpr int kFirstCellId = 19800;

  CColorFontPage();
  // The rows, before the page opens.
  void SetItems(std::vector<ColorFontItem> items) { items_ = std::move(items); }
  const std::vector<ColorFontItem>& Items() const { return items_; }
  int SelectedRow() const;
  void SelectRow(int row);
  ColorGrid& Grid() { return grid_; }
  QListWidget& List() { return *list_; }

  void OnOK() override;
  void OnCancel() override;
  int GetHelpControlId(const QWidget* window) const override;

 protected:
  void OnInitDialog() override;
  // The row to select when the page opens.
  virtual int FirstRow() const { return 0; }
  void WorkingFontChanged() override;

 private:
  class RowColours : public ColorGridItems {
   public:
    explicit RowColours(std::vector<ColorFontItem>& items) : items_(items) {}
    int GetItemColor(int item) const override { return items_[static_cast<std::size_t>(item)].colour; }
    void SetItemColor(int item, int slot) override { items_[static_cast<std::size_t>(item)].colour = slot; }

   private:
    std::vector<ColorFontItem>& items_;
  };
  void ShowRow();

  std::vector<ColorFontItem> items_;
  RowColours colours_{items_};
  QListWidget* list_;
  ColorGrid grid_;
};
