-- The walk of a logged-on reader for wrk: the start page, a folder's list, a document's detail
-- page and its file, in turn, each connection (one per thread) with a session of its own.
-- WALK_COOKIES holds the sessions' "TOVSID=..." and WALK_PATHS the four addresses, each list
-- separated by blanks. Prints one line: walk rps R p50_ms A p95_ms B errors E.
local function words(s)
  local out = {}
  for w in string.gmatch(s or "", "%S+") do out[#out + 1] = w end
  return out
end
local cookies = words(os.getenv("WALK_COOKIES"))
local paths = words(os.getenv("WALK_PATHS"))
local threads = 0

function setup(thread)
  threads = threads + 1
  thread:set("cookie", cookies[(threads - 1) % #cookies + 1] or "")
end

local step = 0
function request()
  step = step % #paths + 1
  return wrk.format("GET", paths[step], { Cookie = cookie })
end

function done(summary, latency, requests)
  local e = summary.errors
  io.write(string.format("walk rps %.0f p50_ms %.2f p95_ms %.2f errors %d\n",
    summary.requests / (summary.duration / 1e6), latency:percentile(50) / 1000, latency:percentile(95) / 1000,
    e.connect + e.read + e.write + e.status + e.timeout))
end
