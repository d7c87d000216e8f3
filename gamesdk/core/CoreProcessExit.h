#ifndef GAMESDK_CORE_COREPROCESSEXIT_H_
#define GAMESDK_CORE_COREPROCESSEXIT_H_
// Ending the process at once, as the consent pop-up's "不同意" does. Tests
// replace the ending with a recorder. Nothing stored is lost: the keychain
// writes through when it changes, and the user defaults' writes still behind
// are finished before the end.
#include <functional>

namespace gamesdk {

// Ends the process with `status` (or hands it to the installed replacement).
void exitProcessNow(int status);
// For the application context in force (a test's ends with it); nullptr
// restores the real ending.
void setProcessExitForTesting(std::function<void(int status)> replacement);

}  // namespace gamesdk

#endif  // GAMESDK_CORE_COREPROCESSEXIT_H_
