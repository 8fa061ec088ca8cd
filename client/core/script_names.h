#pragma once

// The scripts page's plain rules: the template of a new script, the checks
// of a typed name, the run-page code and the QR addresses.

#include <optional>
#include <string>
#include <vector>

// The three lines a new script named `name` starts with.
std::vector<std::string> newScriptTemplate(const std::string& name);

// What the scripts page says instead of creating the script `name`, or
// nothing when it may be created. Its local copy is written into the
// program folder under its name, so a name that would not stay in that
// folder is refused. `existing` is the script list.
std::optional<std::string> newScriptComplaint(const std::string& name,
                                              const std::vector<std::string>& existing);

// What the scripts page says instead of renaming the selected script to
// `newName`, or nothing when the rename may be asked for.
std::optional<std::string> renameComplaint(bool selected, const std::string& newName,
                                           const std::vector<std::string>& existing);

// Pfx + "|" + Idx + "|" + Scp + "|", each byte as two upper-case
// hexadecimal digits: the run page reads the script from this code.
std::string runPageCode(const std::string& pfx, const std::string& idx, const std::string& scp);

// The addresses below carry their values percent-encoded, so they are
// plain ASCII: a QR code holds the same address for every reader.

// The address of the QR picture of `target` at the QR service `qrRoot`;
// the target is a value of that address and is encoded whole.
std::string qrAddress(const std::string& qrRoot, const std::string& target);
// The adventure's start page and a script's run page on the main server.
std::string startPageTarget(const std::string& siteUrl, const std::string& pfx);
std::string runPageTarget(const std::string& siteUrl, const std::string& pfx,
                          const std::string& idx, const std::string& scp);
// The run page as the desktop's browser opens it.
std::string externalRunPage(const std::string& siteUrl, const std::string& idx,
                            const std::string& pfx, const std::string& scp);

// The preview's run page of a script on the selected server's web base.
std::string previewRunPage(const std::string& webUrl, const std::string& idx,
                           const std::string& pfx, const std::string& scp);

// What the adventures page says instead of creating an adventure, or
// nothing when it may be created. The prefix counts characters, not bytes.
std::optional<std::string> newAdventureComplaint(const std::string& name,
                                                 const std::string& prefix);
