// The dialog template laid out on a GtkFixed: every control at its converted
// position and size, in template order, in the template's font. GTK's own spacing is
// trimmed so that the controls fit the boxes Win32 would give them.
#include "platform/win32/dialog_gtk.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/win32/dialog_units.h"

namespace win32 {
namespace {

// The 52 letters whose total pixel width MeasureFont passes to BaseUnitsOfFont; Win32 averages the
// same letters for its horizontal dialog unit.
constexpr const char* kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr const char* kWindowName = "scn-dialog";
constexpr double kDefaultDpi = 96.0;

// The style sheet is installed for the whole screen, so each selector starts with the window's
// name to keep other windows unchanged. The size is in pixels, to match the font that MeasureFont
// measured.
std::string CompactCss(const std::string& fontName, int fontPixels) {
  const std::string scope = std::string("#") + kWindowName;
  return scope + ", " + scope + " * { font-family: \"" + fontName + "\"; font-size: " + std::to_string(fontPixels) +
         "px; }\n" + scope + " button { padding: 0 4px; min-height: 0; min-width: 0; }\n" + scope +
         " entry { padding: 0 3px; min-height: 0; }\n" + scope + " combobox button { padding: 0 3px; }\n" + scope +
         " checkbutton { padding: 0; }\n" + scope + " checkbutton check { margin: 0 4px 0 0; }\n";
}

class GtkDialogView;

// A control's widget and what its signals need to find the dialog.
struct Binding {
  GtkDialogView* view = nullptr;
  // Points into the dialog's template, and ControlChanged finds the widget by comparing this
  // address, so the template must stay in place while the view exists.
  const ControlTemplate* control = nullptr;
  GtkWidget* widget = nullptr;  // the button, check box, combo box or label
};

// Keeps the GTK window and the Dialog in step both ways: signal handlers turn the user's input
// into Dialog calls, and the Dialog reports back through ControlChanged and DialogEnded. Build
// must come before Run, which needs the window and the bindings that Build makes.
class GtkDialogView final : public DialogView {
 public:
  explicit GtkDialogView(Dialog& dialog) : dialog_(dialog) {}
  ~GtkDialogView() override;
  GtkDialogView(const GtkDialogView&) = delete;
  GtkDialogView& operator=(const GtkDialogView&) = delete;

  void Build();
  void Run(LPARAM initParam);

  void ControlChanged(const ControlState& control) override;
  void DialogEnded() override {
    // There is no loop yet when the dialog ends during WM_INITDIALOG; Run checks Ended() for that
    // case.
    if (loop_ != nullptr) g_main_loop_quit(loop_);
  }

  Dialog& dialog() { return dialog_; }
  bool syncing() const { return syncing_; }

 private:
  DialogBaseUnits MeasureFont(const PangoFontDescription* font);
  GtkWidget* MakeControl(const ControlTemplate& control, const PixelRect& box);  // with its tooltip
  GtkWidget* MakeWidget(const ControlTemplate& control, const PixelRect& box);
  GtkWidget* MakePicture(const ControlTemplate& control, const PixelRect& box);
  Binding* Bind(const ControlTemplate& control, GtkWidget* widget);

  Dialog& dialog_;
  GtkWidget* window_ = nullptr;
  GMainLoop* loop_ = nullptr;
  // Held by pointer because the signal handlers keep raw Binding addresses, which must not move
  // when the vector grows.
  std::vector<std::unique_ptr<Binding>> bindings_;
  // True while ControlChanged writes to a widget, so that the signals this raises are not taken
  // for the user's.
  bool syncing_ = false;
};

// Needs no syncing check, since ControlChanged does not touch push buttons.
void OnClicked(GtkButton* /*button*/, gpointer data) {
  auto* binding = static_cast<Binding*>(data);
  binding->view->dialog().Click(binding->control->id);
}

// GTK emits "toggled" for changes made by code as well; without the check, setting a box from the
// program would come back as a click.
void OnToggled(GtkToggleButton* /*button*/, gpointer data) {
  auto* binding = static_cast<Binding*>(data);
  if (!binding->view->syncing()) binding->view->dialog().Click(binding->control->id);
}

void OnComboChanged(GtkComboBox* combo, gpointer data) {
  auto* binding = static_cast<Binding*>(data);
  if (binding->view->syncing()) return;
  // GTK reports −1 when the text in the entry was typed rather than picked from the list, which
  // separates Choose from Type.
  const int active = gtk_combo_box_get_active(combo);
  if (active >= 0) {
    binding->view->dialog().Choose(binding->control->id, active);
  } else {
    const gchar* text = gtk_entry_get_text(GTK_ENTRY(gtk_bin_get_child(GTK_BIN(combo))));
    binding->view->dialog().Type(binding->control->id, text != nullptr ? text : "");
  }
}

// Runs before GTK's own key handling, and TRUE stops the event there. Enter and Escape therefore
// reach only the Dialog, and Enter on a focused button does not click it as well.
gboolean OnKeyPress(GtkWidget* /*window*/, GdkEventKey* event, gpointer data) {
  auto* view = static_cast<GtkDialogView*>(data);
  switch (event->keyval) {
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter: view->dialog().PressKey(VK_RETURN); return TRUE;
    case GDK_KEY_Escape: view->dialog().PressKey(VK_ESCAPE); return TRUE;
    default: return FALSE;
  }
}

gboolean OnDelete(GtkWidget* /*window*/, GdkEvent* /*event*/, gpointer data) {
  static_cast<GtkDialogView*>(data)->dialog().Close();
  return TRUE;  // the window stays until the dialog has ended
}

// With a border the caller gets the frame, so size, position and tooltip apply to the frame while
// the binding still refers to the child inside.
GtkWidget* Framed(GtkWidget* child, bool border) {
  if (!border) return child;
  GtkWidget* frame = gtk_frame_new(nullptr);
  gtk_frame_set_shadow_type(GTK_FRAME(frame), GTK_SHADOW_IN);
  gtk_container_add(GTK_CONTAINER(frame), child);
  return frame;
}

// Destroying the window takes its child widgets with it. The bindings are members and are freed
// only after this body, so a signal raised during the teardown still finds its Binding.
GtkDialogView::~GtkDialogView() {
  if (window_ != nullptr) gtk_widget_destroy(window_);
  // Let the window leave the screen before anything else is shown.
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
  // Sends the requests still buffered on the client side, without which the window's removal could
  // reach the display late.
  gdk_display_flush(gdk_display_get_default());
  if (loop_ != nullptr) g_main_loop_unref(loop_);
}

// Takes the width from a layout of the sample letters and the height from the font's metrics. It
// uses the window's Pango context, so window_ must exist first.
DialogBaseUnits GtkDialogView::MeasureFont(const PangoFontDescription* font) {
  PangoContext* context = gtk_widget_get_pango_context(window_);
  PangoLayout* layout = pango_layout_new(context);
  pango_layout_set_font_description(layout, font);
  pango_layout_set_text(layout, kLetters, -1);
  int width = 0, height = 0;
  pango_layout_get_pixel_size(layout, &width, &height);
  g_object_unref(layout);
  PangoFontMetrics* metrics = pango_context_get_metrics(context, font, nullptr);
  // The metrics are in Pango units of 1/1024 pixel and the sum is rounded up: an ascent of 12000
  // and a descent of 3000 give 15000, or 14.65 pixels, hence 15.
  const int fontHeight =
      PANGO_PIXELS_CEIL(pango_font_metrics_get_ascent(metrics) + pango_font_metrics_get_descent(metrics));
  pango_font_metrics_unref(metrics);
  return BaseUnitsOfFont(width, fontHeight);
}

// Called in template order, which is also the order in which Run looks for the first control to
// focus.
Binding* GtkDialogView::Bind(const ControlTemplate& control, GtkWidget* widget) {
  bindings_.push_back(std::make_unique<Binding>(Binding{this, &control, widget}));
  return bindings_.back().get();
}

GtkWidget* GtkDialogView::MakePicture(const ControlTemplate& control, const PixelRect& box) {
  GtkWidget* image = gtk_image_new();
  const std::string path = BitmapResourcePath(control.bitmap);
  // Leaves the frame 2 pixels on each side: a bordered box of 100 × 60 holds a picture of at most
  // 96 × 56, scaled with its proportions kept.
  const int inset = control.border ? 4 : 0;
  GdkPixbuf* pixbuf = path.empty() ? nullptr
                                   : gdk_pixbuf_new_from_file_at_scale(path.c_str(), box.width - inset,
                                                                       box.height - inset, TRUE, nullptr);
  if (pixbuf != nullptr) {  // without its file the frame stays empty
    gtk_image_set_from_pixbuf(GTK_IMAGE(image), pixbuf);
    // The image holds its own reference, so this one is dropped.
    g_object_unref(pixbuf);
  }
  return Framed(image, control.border);
}

GtkWidget* GtkDialogView::MakeControl(const ControlTemplate& control, const PixelRect& box) {
  GtkWidget* widget = MakeWidget(control, box);
  if (widget != nullptr && !control.tooltip.empty()) gtk_widget_set_tooltip_text(widget, control.tooltip.c_str());
  return widget;
}

// Returns the outermost widget, the one to be placed and sized, while Bind records the inner one
// that emits signals and holds the state. Group boxes and pictures get no binding because they
// neither report input nor change.
GtkWidget* GtkDialogView::MakeWidget(const ControlTemplate& control, const PixelRect& box) {
  const char* text = control.text.c_str();
  switch (control.kind) {
    case ControlKind::DefaultPushButton:
    case ControlKind::PushButton: {
      GtkWidget* button = gtk_button_new_with_label(text);
      g_signal_connect(button, "clicked", G_CALLBACK(OnClicked), Bind(control, button));
      if (control.kind == ControlKind::DefaultPushButton) {
        // GTK accepts only a widget with this flag as the window's default. Enter itself goes
        // through OnKeyPress.
        gtk_widget_set_can_default(button, TRUE);
        gtk_window_set_default(GTK_WINDOW(window_), button);
      }
      return button;
    }
    case ControlKind::CheckBox: {
      GtkWidget* check = gtk_check_button_new_with_label(text);
      g_signal_connect(check, "toggled", G_CALLBACK(OnToggled), Bind(control, check));
      return check;
    }
    case ControlKind::ComboBox: {
      GtkWidget* combo = gtk_combo_box_text_new_with_entry();
      // A size request can only enlarge a widget, so the entry's usual minimum width would push a
      // narrow combo box beyond its template box; one character lets the box decide.
      gtk_entry_set_width_chars(GTK_ENTRY(gtk_bin_get_child(GTK_BIN(combo))), 1);
      g_signal_connect(combo, "changed", G_CALLBACK(OnComboChanged), Bind(control, combo));
      return combo;
    }
    case ControlKind::Label: {
      GtkWidget* label = gtk_label_new(text);
      gtk_label_set_xalign(GTK_LABEL(label), control.align == TextAlign::Centre ? 0.5f : 0.0f);
      gtk_label_set_yalign(GTK_LABEL(label), control.border ? 0.5f : 0.0f);
      Bind(control, label);
      return Framed(label, control.border);
    }
    case ControlKind::GroupBox: return gtk_frame_new(control.text.empty() ? nullptr : text);
    case ControlKind::Picture: return MakePicture(control, box);
  }
  return nullptr;
}

// Builds the window without showing it. The font comes first because every rectangle is converted
// with units measured from it, and the style sheet then gives the widgets that same font so that
// their text fits the converted boxes.
void GtkDialogView::Build() {
  const DialogTemplate& dialogTemplate = dialog_.Template();
  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_widget_set_name(window_, kWindowName);
  gtk_window_set_title(GTK_WINDOW(window_), dialogTemplate.caption.c_str());
  gtk_window_set_resizable(GTK_WINDOW(window_), FALSE);
  gtk_window_set_modal(GTK_WINDOW(window_), TRUE);
  gtk_window_set_type_hint(GTK_WINDOW(window_), GDK_WINDOW_TYPE_HINT_DIALOG);
  gtk_window_set_position(GTK_WINDOW(window_), GTK_WIN_POS_CENTER);

  GdkScreen* screen = gtk_widget_get_screen(window_);
  const double resolution = gdk_screen_get_resolution(screen);
  // GDK returns −1 when no resolution has been set, and the default then applies.
  const int dpi = static_cast<int>(resolution > 0.0 ? resolution : kDefaultDpi);
  // A point is 1/72 inch, and MulDiv rounds to nearest: 8 points at 96 dpi are 10.67, so 11
  // pixels.
  const int fontPixels = MulDiv(dialogTemplate.fontPoints, dpi, 72);
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, dialogTemplate.fontName.c_str());
  // An absolute size is in device units, so Pango does not apply the resolution a second time.
  pango_font_description_set_absolute_size(font, fontPixels * PANGO_SCALE);
  const DialogBaseUnits units = MeasureFont(font);
  pango_font_description_free(font);

  GtkCssProvider* css = gtk_css_provider_new();
  gtk_css_provider_load_from_data(css, CompactCss(dialogTemplate.fontName, fontPixels).c_str(), -1, nullptr);
  gtk_style_context_add_provider_for_screen(screen, GTK_STYLE_PROVIDER(css), GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(css);

  GtkWidget* fixed = gtk_fixed_new();
  const PixelRect client = DialogToPixels({0, 0, dialogTemplate.width, dialogTemplate.height}, units);
  gtk_widget_set_size_request(fixed, client.width, client.height);
  for (const ControlTemplate& control : dialogTemplate.controls) {
    const PixelRect box = DialogToPixels(control.rect, units);
    GtkWidget* widget = MakeControl(control, box);
    // A combo box's height is that of its list when dropped down; the field keeps its own.
    gtk_widget_set_size_request(widget, box.width, control.kind == ControlKind::ComboBox ? -1 : box.height);
    gtk_fixed_put(GTK_FIXED(fixed), widget, box.x, box.y);
  }
  gtk_container_add(GTK_CONTAINER(window_), fixed);
  g_signal_connect(window_, "key-press-event", G_CALLBACK(OnKeyPress), this);
  g_signal_connect(window_, "delete-event", G_CALLBACK(OnDelete), this);
}

// The view is attached before WM_INITDIALOG so that the entries and checks set there reach the
// widgets, and the window is shown only afterwards, already filled. If the procedure ends the
// dialog at once, no window appears.
void GtkDialogView::Run(LPARAM initParam) {
  dialog_.SetView(this);
  dialog_.Initialise(initParam);
  if (dialog_.Ended()) return;
  // A caption with the close box only: no minimise or maximise.
  gtk_widget_realize(window_);
  // The GdkWindow exists only once the widget is realised, and the hints are set before the window
  // is shown.
  GdkWindow* frame = gtk_widget_get_window(window_);
  gdk_window_set_decorations(frame, static_cast<GdkWMDecoration>(GDK_DECOR_BORDER | GDK_DECOR_TITLE | GDK_DECOR_MENU));
  gdk_window_set_functions(frame, static_cast<GdkWMFunction>(GDK_FUNC_MOVE | GDK_FUNC_CLOSE));
  gtk_widget_show_all(window_);
  // The first control that takes the focus has it, as after WM_INITDIALOG returns TRUE.
  for (const auto& binding : bindings_) {
    if (gtk_widget_get_can_focus(binding->widget)) {
      gtk_widget_grab_focus(binding->widget);
      break;
    }
  }
  gtk_window_present(GTK_WINDOW(window_));
  loop_ = g_main_loop_new(nullptr, FALSE);
  // An end reported while loop_ was null had no loop to quit, so starting the loop now would wait
  // for a quit that has already gone by.
  if (!dialog_.Ended()) g_main_loop_run(loop_);
}

// Copies one control's state from the Dialog to its widget. Kinds other than check boxes and combo
// boxes have no state to copy.
void GtkDialogView::ControlChanged(const ControlState& control) {
  for (const auto& binding : bindings_) {
    if (binding->control != control.control) continue;
    // GTK emits its change signals inside the setter calls below, so the flag has to cover the
    // whole switch.
    syncing_ = true;
    switch (control.control->kind) {
      case ControlKind::CheckBox:
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(binding->widget), control.checked ? TRUE : FALSE);
        break;
      case ControlKind::ComboBox: {
        auto* combo = GTK_COMBO_BOX_TEXT(binding->widget);
        GtkTreeModel* model = gtk_combo_box_get_model(GTK_COMBO_BOX(combo));
        // Only the number of entries is compared: when an added string turns 2 entries into 3, the
        // whole list is rebuilt, while a change of selection leaves the list alone.
        if (gtk_tree_model_iter_n_children(model, nullptr) != static_cast<int>(control.entries.size())) {
          gtk_combo_box_text_remove_all(combo);
          for (const std::string& entry : control.entries) gtk_combo_box_text_append_text(combo, entry.c_str());
        }
        gtk_combo_box_set_active(GTK_COMBO_BOX(combo), control.selection);
        // Selecting a row makes GTK copy its text into the entry; with no row selected, the edit
        // text has to be written separately.
        if (control.selection < 0) {
          gtk_entry_set_text(GTK_ENTRY(gtk_bin_get_child(GTK_BIN(combo))), control.editText.c_str());
        }
        break;
      }
      default: break;
    }
    syncing_ = false;
  }
}

}  // namespace

// GTK must be initialised before the view creates any widget. The view is a local, so its
// destructor removes the window before the caller gets the result.
INT_PTR RunGtkDialog(Dialog& dialog, LPARAM initParam) {
  if (gtk_init_check(nullptr, nullptr) == FALSE) {
    std::fputs("scenotron: the dialog cannot be shown: cannot open the display\n", stderr);
    return -1;
  }
  GtkDialogView view(dialog);
  view.Build();
  view.Run(initParam);
  // The Dialog outlives the view, so it must drop its pointer before the view is destroyed.
  dialog.SetView(nullptr);
  return dialog.Result();
}

}  // namespace win32
