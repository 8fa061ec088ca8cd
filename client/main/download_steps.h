#pragma once

// The steps every file download of the client takes on its HTTP client.

#include "platform/core/http_client.h"

#include <string>

// Files are plain files of the server's folders: no credentials go with
// them, and the 5000 ms connect and read time-outs set here stay on the
// client for every later request of the run. Pending window messages run
// before the GET.
void prepareDownload(platform::HttpClient& http);

// prepareDownload, then the whole body into memory, then the file replaced
// whole, so neither a failed GET nor a failed write leaves part of a file.
// Raises what the GET or the write raises.
void downloadFile(platform::HttpClient& http, const std::string& url, const std::string& file);
