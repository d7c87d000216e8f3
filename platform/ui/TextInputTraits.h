#ifndef PLATFORM_UI_TEXTINPUTTRAITS_H_
#define PLATFORM_UI_TEXTINPUTTRAITS_H_
// How a text input wants the keyboard to behave, as the platform's text
// input traits: which keys it shows, what the return key says, and whether
// the text is hidden while typed.
namespace platform {

enum class KeyboardType {
  Default,
  ASCIICapable,
  NumbersAndPunctuation,
  URL,
  NumberPad,
  PhonePad,
  NamePhonePad,
  EmailAddress,
  DecimalPad,
  Twitter,
  WebSearch,
  ASCIICapableNumberPad,
};

enum class ReturnKeyType {
  Default,
  Go,
  Google,
  Join,
  Next,
  Route,
  Search,
  Send,
  Yahoo,
  Done,
  EmergencyCall,
  Continue,
};

enum class KeyboardAppearance { Default, Dark, Light };
enum class TextAutocapitalizationType { None, Words, Sentences, AllCharacters };
enum class TextAutocorrectionType { Default, No, Yes };

struct TextInputTraits {
  KeyboardType keyboardType = KeyboardType::Default;
  ReturnKeyType returnKeyType = ReturnKeyType::Default;
  KeyboardAppearance keyboardAppearance = KeyboardAppearance::Default;
  TextAutocapitalizationType autocapitalizationType = TextAutocapitalizationType::Sentences;
  TextAutocorrectionType autocorrectionType = TextAutocorrectionType::Default;
  // The return key is disabled while the input holds no text.
  bool enablesReturnKeyAutomatically = false;
  // The text is drawn as bullets (a password).
  bool secureTextEntry = false;

  friend bool operator==(const TextInputTraits&, const TextInputTraits&) = default;
};

}  // namespace platform

#endif  // PLATFORM_UI_TEXTINPUTTRAITS_H_
