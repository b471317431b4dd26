// vtshot: the screen-shot helper of the window tests (not a user feature).
//   vtshot grab OUT.png   saves the X screen as a PNG; exit 0 when the picture
//                         holds at least 16 colours (a window is drawn on it),
//                         1 when it is all but blank, 2 when it cannot grab
//   vtshot close ID       asks the window ID (as xwininfo prints it) to close,
//                         as its title bar's close box does
//   vtshot key ID KEY     sends the window ID a key press and release: tab,
//                         escape or a letter, each optionally after "ctrl+"
//                         or "alt+" (alt+f opens a File menu)
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>

#ifdef VT_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace {

int grab(int argc, char** argv, const char* out) {
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  QGuiApplication app(argc, argv);
  QScreen* s = QGuiApplication::primaryScreen();
  if (!s) {
    std::fprintf(stderr, "vtshot: no screen\n");
    return 2;
  }
  QImage img = s->grabWindow(0).toImage();
  if (img.isNull() || !img.save(QString::fromLocal8Bit(out), "PNG")) {
    std::fprintf(stderr, "vtshot: cannot grab the screen into %s\n", out);
    return 2;
  }
  std::unordered_set<QRgb> colours;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) colours.insert(img.pixel(x, y));
  std::printf("%dx%d, %zu colours\n", img.width(), img.height(), colours.size());
  return colours.size() >= 16 ? 0 : 1;
}

int closewindow(const char* id) {
#ifdef VT_HAVE_XCB
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    std::fprintf(stderr, "vtshot: no display\n");
    return 2;
  }
  auto atom = [c](const char* name) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    xcb_atom_t a = r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(r);
    return a;
  };
  xcb_client_message_event_t e{};
  e.response_type = XCB_CLIENT_MESSAGE;
  e.format = 32;
  e.window = static_cast<xcb_window_t>(std::strtoul(id, nullptr, 0));
  e.type = atom("WM_PROTOCOLS");
  e.data.data32[0] = atom("WM_DELETE_WINDOW");
  e.data.data32[1] = XCB_CURRENT_TIME;
  xcb_send_event(c, 0, e.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&e));
  // A round trip, so the server has delivered the event before we go.
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
  xcb_disconnect(c);
  return 0;
#else
  (void)id;
  std::fprintf(stderr, "vtshot: built without xcb, cannot close windows\n");
  return 2;
#endif
}

int sendkey(const char* id, std::string key) {
#ifdef VT_HAVE_XCB
  std::uint16_t state = 0;
  if (key.rfind("ctrl+", 0) == 0) state = XCB_MOD_MASK_CONTROL, key.erase(0, 5);
  else if (key.rfind("alt+", 0) == 0) state = XCB_MOD_MASK_1, key.erase(0, 4);
  // Keycodes of the virtual X server's standard keymap.
  xcb_keycode_t code = key == "tab" ? 23 : key == "escape" ? 9 : 0;
  if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') {
    static const xcb_keycode_t letters[26] = {38, 56, 54, 40, 26, 41, 42, 43, 31, 44, 45, 46, 58,
                                              57, 32, 33, 24, 27, 39, 28, 30, 55, 25, 53, 29, 52};
    code = letters[key[0] - 'a'];
  }
  if (!code) {
    std::fprintf(stderr, "vtshot: unknown key %s\n", key.c_str());
    return 2;
  }
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    std::fprintf(stderr, "vtshot: no display\n");
    return 2;
  }
  const auto w = static_cast<xcb_window_t>(std::strtoul(id, nullptr, 0));
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  for (std::uint8_t type : {std::uint8_t{XCB_KEY_PRESS}, std::uint8_t{XCB_KEY_RELEASE}}) {
    xcb_key_press_event_t e{};
    e.response_type = type;
    e.detail = code;
    e.time = XCB_CURRENT_TIME;
    e.root = screen->root;
    e.event = w;
    e.child = XCB_NONE;
    e.state = state;
    e.same_screen = 1;
    xcb_send_event(c, 1, w, type == XCB_KEY_PRESS ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE,
                   reinterpret_cast<const char*>(&e));
  }
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
  xcb_disconnect(c);
  return 0;
#else
  (void)id;
  (void)key;
  std::fprintf(stderr, "vtshot: built without xcb, cannot send keys\n");
  return 2;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "key") return sendkey(argv[2], argv[3]);
  if (argc == 3 && std::string(argv[1]) == "grab") return grab(argc, argv, argv[2]);
  if (argc == 3 && std::string(argv[1]) == "close") return closewindow(argv[2]);
  std::fprintf(stderr, "usage: vtshot grab OUT.png | vtshot close WINDOWID | vtshot key WINDOWID KEY\n");
  return 2;
}
