#include "server/accounts/confusables.h"

#include "server/accounts/names.h"

#include <memory>
#include <stdexcept>
#include <unicode/bytestream.h>
#include <unicode/normalizer2.h>
#include <unicode/ucasemap.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uset.h>
#include <unicode/uspoof.h>

namespace vornsrv {

namespace {

// Logins have always allowed these beside letters and digits.
constexpr const char16_t kLoginPunctuation[] = u".-_@";

struct SpoofCheckerClose {
  void operator()(USpoofChecker* checker) const { uspoof_close(checker); }
};
using SpoofChecker = std::unique_ptr<USpoofChecker, SpoofCheckerClose>;

void require(UErrorCode status, const char* what) {
  if (U_FAILURE(status))
    throw std::runtime_error(std::string(what) + ": " + u_errorName(status));
}

// Made once; ICU's checks on a configured checker are safe from many
// threads at once.
const USpoofChecker& loginChecker() {
  static const SpoofChecker checker = [] {
    UErrorCode status = U_ZERO_ERROR;
    SpoofChecker made(uspoof_open(&status));
    require(status, "cannot open ICU's spoof checker");
    USet* allowed = uset_openEmpty();
    uset_addAll(allowed, uspoof_getRecommendedSet(&status));
    for (const char16_t* c = kLoginPunctuation; *c; ++c)
      uset_add(allowed, *c);
    uspoof_setAllowedChars(made.get(), allowed, &status);
    uset_close(allowed);
    uspoof_setRestrictionLevel(made.get(), USPOOF_SINGLE_SCRIPT_RESTRICTIVE);
    uspoof_setChecks(made.get(),
                     USPOOF_RESTRICTION_LEVEL | USPOOF_CHAR_LIMIT | USPOOF_INVISIBLE |
                         USPOOF_MIXED_NUMBERS,
                     &status);
    require(status, "cannot set up ICU's spoof checker");
    return made;
  }();
  return *checker;
}

std::string icuSkeletonOf(const std::string& text) {
  UErrorCode status = U_ZERO_ERROR;
  const int32_t size = uspoof_getSkeletonUTF8(
      &loginChecker(), 0, text.data(), static_cast<int32_t>(text.size()), nullptr, 0, &status);
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status))
    return text; // not valid UTF-8: alike only to itself
  std::string skeleton(static_cast<size_t>(size), '\0');
  status = U_ZERO_ERROR;
  uspoof_getSkeletonUTF8(&loginChecker(), 0, text.data(), static_cast<int32_t>(text.size()),
                         skeleton.data(), size, &status);
  return U_SUCCESS(status) ? skeleton : text;
}

bool isWidthVariant(UChar32 c) {
  const auto type = u_getIntPropertyValue(c, UCHAR_DECOMPOSITION_TYPE);
  return type == U_DT_WIDE || type == U_DT_NARROW;
}

// Full-width and half-width forms as the letters they are: "ｏｂ" is "ob"
// drawn wider, which Unicode's confusable list leaves out.
icu::UnicodeString widthFolded(const icu::UnicodeString& text) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfkc = icu::Normalizer2::getNFKCInstance(status);
  icu::UnicodeString folded;
  for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
    const UChar32 c = text.char32At(i);
    icu::UnicodeString narrow;
    if (U_SUCCESS(status) && isWidthVariant(c) && nfkc->getDecomposition(c, narrow))
      folded += narrow;
    else
      folded += c;
  }
  return folded;
}

// A dot above on a letter that has its own dot (i, j and their kin) shows
// as nothing: "i" + U+0307 is drawn as "i". The skeleton is decomposed, so
// such dots follow their letter there.
icu::UnicodeString hiddenDotsDropped(const icu::UnicodeString& text) {
  constexpr UChar32 kDotAbove = 0x0307;
  icu::UnicodeString kept;
  bool dotted = false;
  for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
    const UChar32 c = text.char32At(i);
    if (c == kDotAbove && dotted)
      continue;
    dotted = u_hasBinaryProperty(c, UCHAR_SOFT_DOTTED);
    kept += c;
  }
  return kept;
}

std::string skeletonOf(const std::string& text) {
  const auto unicode = icu::UnicodeString::fromUTF8(text);
  std::string same;
  if (unicode.toUTF8String(same) != text)
    return text; // not valid UTF-8: alike only to itself
  std::string narrow;
  widthFolded(unicode).toUTF8String(narrow);
  std::string skeleton;
  hiddenDotsDropped(icu::UnicodeString::fromUTF8(icuSkeletonOf(narrow))).toUTF8String(skeleton);
  return skeleton;
}

std::string caseFolded(const std::string& text) {
  UErrorCode status = U_ZERO_ERROR;
  UCaseMap* map = ucasemap_open(nullptr, U_FOLD_CASE_DEFAULT, &status);
  std::string folded(text.size() * 3 + 1, '\0');
  const int32_t size =
      ucasemap_utf8FoldCase(map, folded.data(), static_cast<int32_t>(folded.size()), text.data(),
                            static_cast<int32_t>(text.size()), &status);
  ucasemap_close(map);
  if (U_FAILURE(status))
    return text;
  folded.resize(static_cast<size_t>(size));
  return folded;
}

} // namespace

bool isLoginOfOneScript(const std::string& login) {
  UErrorCode status = U_ZERO_ERROR;
  const int32_t failed = uspoof_checkUTF8(&loginChecker(), login.data(),
                                          static_cast<int32_t>(login.size()), nullptr, &status);
  return U_SUCCESS(status) && failed == 0;
}

// The skeleton first maps "I" to "l" as it looks; folding after it and
// taking the skeleton again makes "ANA", "Ana" and "аna" one login.
std::string loginSkeleton(const std::string& login) {
  return skeletonOf(caseFolded(skeletonOf(composedForm(login))));
}

std::string shownNameSkeleton(const std::string& name) {
  std::string shown = composedForm(name);
  for (char& c : shown)
    if (c == '_')
      c = ' ';
  return skeletonOf(shown);
}

} // namespace vornsrv
