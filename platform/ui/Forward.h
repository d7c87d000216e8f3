#ifndef PLATFORM_UI_FORWARD_H_
#define PLATFORM_UI_FORWARD_H_
// Forward declarations of the UI library's classes, for headers that only
// name them (pointers, references, shared_ptr members). Add a class here
// when a header needs it rather than declaring it again in place.
#include <cstdint>

namespace platform {

class ActivityIndicatorView;
class AlertController;
class Application;
class AttributedString;
class BarButtonItem;
class Button;
class CollectionView;
class CollectionViewCell;
class CollectionViewFlowLayout;
struct Color;
class Control;
enum class ControlState : std::uint32_t;
class CountdownButton;
class DropDownMenu;
class Font;
class GestureRecognizer;
class ImageView;
class Label;
struct LaunchOptions;
class LegacyWebView;
struct OpenURLOptions;
class PanGestureRecognizer;
class ProgressView;
struct Rect;
class ScrollView;
class TableView;
class TableViewCell;
class TextField;
class TextView;
class View;
class ViewController;
class WebView;
class Window;

}  // namespace platform

#endif  // PLATFORM_UI_FORWARD_H_
