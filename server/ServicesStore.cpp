/*
 * Keeps campaigns, media, status reports and player events in SQLite tables, through one
 * connection shared by the calling threads. Each public method locks mutex_ first and holds it
 * until its statements are done; ReadCampaigns and ReadElements rely on the caller's lock, because
 * a std::mutex must not be locked twice by one thread. Writes that touch several tables run in a
 * Transaction whose commit comes last. Reads copy rows into plain records, so results stay valid
 * after the lock is released.
 */
#include "server/ServicesStore.h"

#include "server/Statement.h"

namespace server {
namespace {

// Raised whenever the tables change, so an older server refuses a file it would misread.
constexpr std::int64_t kSchemaVersion = 1;

// Executed on each opening, where IF NOT EXISTS leaves present tables as they are, so editing a
// column here affects new files only. campaigns.row is SQLite's own row number: elements refer to
// it and the listing order follows it. Status reports hold camp_id without a foreign key, so they
// outlive their campaign.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS campaigns(
  row INTEGER PRIMARY KEY,
  camp_id TEXT NOT NULL UNIQUE,
  app_id TEXT NOT NULL,
  pkn_id TEXT NOT NULL,
  target_url TEXT NOT NULL,
  time INTEGER NOT NULL,
  os_mask INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS elements(
  campaign INTEGER NOT NULL REFERENCES campaigns(row) ON DELETE CASCADE,
  position INTEGER NOT NULL,
  type TEXT NOT NULL,
  name TEXT NOT NULL,
  url TEXT NOT NULL,
  target_url TEXT NOT NULL,
  element_id TEXT NOT NULL,
  PRIMARY KEY(campaign, position));
CREATE TABLE IF NOT EXISTS media(
  name TEXT PRIMARY KEY,
  content_type TEXT NOT NULL,
  bytes BLOB NOT NULL);
CREATE TABLE IF NOT EXISTS status_reports(
  id INTEGER PRIMARY KEY,
  received_at INTEGER NOT NULL,
  app_id TEXT NOT NULL,
  device_id TEXT NOT NULL,
  camp_id TEXT NOT NULL,
  os INTEGER NOT NULL,
  act INTEGER NOT NULL,
  type INTEGER NOT NULL,
  body TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS player_events(
  id INTEGER PRIMARY KEY,
  received_at INTEGER NOT NULL,
  path TEXT NOT NULL,
  name TEXT NOT NULL,
  value TEXT NOT NULL,
  app_id TEXT NOT NULL,
  device_id TEXT NOT NULL,
  version TEXT NOT NULL,
  os TEXT NOT NULL,
  device_name TEXT NOT NULL,
  facebook_id TEXT NOT NULL,
  firebase_id TEXT NOT NULL,
  iap_type INTEGER NOT NULL,
  body TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS player_events_time ON player_events(received_at);
)sql";

// Called from the constructor's initializer list, because the folder must exist before db_ opens
// the file inside it.
std::filesystem::path PrepareFolder(const std::filesystem::path& dataDir) {
  std::error_code ec;
  // The error code keeps a failed creation from throwing here; the check below decides instead.
  std::filesystem::create_directories(dataDir, ec);
  if (!std::filesystem::is_directory(dataDir)) {
    throw DatabaseError("the data folder " + dataDir.string() + " is not a folder");
  }
  return dataDir / ServicesStore::kFileName;
}

}  // namespace

// foreign_keys is a per-connection setting, and the ON DELETE CASCADE that clears a removed
// campaign's elements depends on it. With write-ahead logging, synchronous=NORMAL may lose the
// latest commits in a power cut but keeps the file consistent.
ServicesStore::ServicesStore(const std::filesystem::path& dataDir) : db_(PrepareFolder(dataDir)) {
  // Write-ahead logging lets a second process read while this one writes.
  db_.Execute("PRAGMA journal_mode=WAL; PRAGMA foreign_keys=ON; PRAGMA synchronous=NORMAL;");
  // SQLite reports 0 for a file whose version was never set, so a new store passes the check
  // below.
  Statement version(db_, "PRAGMA user_version");
  const std::int64_t found = version.Step() ? version.Int(0) : 0;
  version.Run();
  // Comes before the tables are created and the version is stamped, so a newer store keeps its own
  // number: 0 and 1 pass, 2 throws.
  if (found > kSchemaVersion) {
    throw DatabaseError("the store was written by a newer freezeline-services (schema " +
                        std::to_string(found) + ")");
  }
  db_.Execute(kSchema);
  db_.Execute("PRAGMA user_version = " + std::to_string(kSchemaVersion));
}

void ServicesStore::AddCampaign(const Campaign& campaign, const std::vector<Medium>& media) {
  std::lock_guard lock(mutex_);
  Transaction transaction(db_);
  // ON CONFLICT updates the existing row in place, which keeps its row number and so its place in
  // the ORDER BY row listing. INSERT OR REPLACE would delete the row, cascade to its elements and
  // could give it a new number.
  Statement upsert(db_,
                   "INSERT INTO campaigns(camp_id, app_id, pkn_id, target_url, time, os_mask) "
                   "VALUES(?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT(camp_id) DO UPDATE SET "
                   "app_id=excluded.app_id, pkn_id=excluded.pkn_id, target_url=excluded.target_url, "
                   "time=excluded.time, os_mask=excluded.os_mask RETURNING row");
  upsert.Bind(1, campaign.id).Bind(2, campaign.appId).Bind(3, campaign.pknId).Bind(4, campaign.targetUrl);
  upsert.Bind(5, campaign.time).Bind(6, std::int64_t{campaign.osMask});
  // RETURNING yields a row for an insert and an update alike, so a missing row is an error in both
  // cases.
  if (!upsert.Step()) throw DatabaseError("campaign row not returned");
  const std::int64_t row = upsert.Int(0);
  // Finishes the statement, because SQLite refuses to commit while a write statement is still
  // active.
  upsert.Run();

  // The old elements go first, since (campaign, position) is the primary key and the new ones are
  // numbered from 0 again. Replacing three elements by two leaves positions 0 and 1.
  Statement clear(db_, "DELETE FROM elements WHERE campaign = ?1");
  clear.Bind(1, row).Run();
  std::int64_t position = 0;
  for (const CampaignElement& element : campaign.arrImages) {
    // SQLite rejects new bindings on a statement that was stepped and not reset, and Statement
    // offers no reset, so each element gets a fresh one.
    Statement insert(db_,
                     "INSERT INTO elements(campaign, position, type, name, url, target_url, element_id) "
                     "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    insert.Bind(1, row).Bind(2, position++).Bind(3, element.type).Bind(4, element.name).Bind(5, element.url);
    insert.Bind(6, element.targetUrl).Bind(7, element.id).Run();
  }
  for (const Medium& medium : media) {
    Statement insert(db_, "INSERT OR REPLACE INTO media(name, content_type, bytes) VALUES(?1, ?2, ?3)");
    insert.Bind(1, medium.name).Bind(2, medium.contentType).BindBlob(3, medium.bytes).Run();
  }
  transaction.Commit();
}

bool ServicesStore::RemoveCampaign(const std::string& id) {
  std::lock_guard lock(mutex_);
  Transaction transaction(db_);
  // The delete cascades to the campaign's elements, which is what leaves their media unreferenced
  // for the sweep below.
  Statement remove(db_, "DELETE FROM campaigns WHERE camp_id = ?1 RETURNING row");
  remove.Bind(1, id);
  const bool found = remove.Step();
  // Must finish before the commit. When nothing matched, Step had already reached the end and this
  // executes the delete once more, again without a match.
  remove.Run();
  // Sweeps the whole table even when no campaign matched, so media left behind by a replaced
  // campaign go too. The sweep relies on elements.name being NOT NULL: a single NULL in the list
  // would keep NOT IN from matching anything.
  Statement orphans(db_, "DELETE FROM media WHERE name NOT IN (SELECT name FROM elements)");
  orphans.Run();
  transaction.Commit();
  return found;
}

std::vector<Campaign> ServicesStore::CampaignsFor(const std::string& appId, int os) {
  std::lock_guard lock(mutex_);
  return ReadCampaigns(false, appId, os);
}

std::vector<Campaign> ServicesStore::AllCampaigns() {
  std::lock_guard lock(mutex_);
  return ReadCampaigns(true, "", 0);
}

// The caller must hold mutex_. The os argument is tested as bits: a mask of 3 with os 2 gives 2
// and matches, a mask of 1 with os 2 gives 0 and does not, and os 0 matches nothing. With
// everyCampaign set, ?1 is 1 and the other two parameters have no effect.
std::vector<Campaign> ServicesStore::ReadCampaigns(bool everyCampaign, const std::string& appId, int os) {
  Statement select(db_,
                   "SELECT row, camp_id, app_id, pkn_id, target_url, time, os_mask FROM campaigns "
                   "WHERE ?1 OR ((app_id = '' OR app_id = ?2) AND (os_mask & ?3) != 0) ORDER BY row");
  select.Bind(1, std::int64_t{everyCampaign}).Bind(2, appId).Bind(3, std::int64_t{os});
  std::vector<Campaign> campaigns;
  while (select.Step()) {
    Campaign campaign;
    campaign.id = select.Text(1);
    campaign.appId = select.Text(2);
    campaign.pknId = select.Text(3);
    campaign.targetUrl = select.Text(4);
    campaign.time = select.Int(5);
    campaign.osMask = static_cast<int>(select.Int(6));
    // The outer select is still active here, which keeps its read transaction open, so the
    // elements come from the same snapshot as the campaign even if another process commits
    // meanwhile.
    campaign.arrImages = ReadElements(select.Int(0));
    campaigns.push_back(std::move(campaign));
  }
  return campaigns;
}

std::vector<CampaignElement> ServicesStore::ReadElements(std::int64_t campaignRow) {
  Statement select(db_,
                   "SELECT type, name, url, target_url, element_id FROM elements WHERE campaign = ?1 "
                   "ORDER BY position");
  select.Bind(1, campaignRow);
  std::vector<CampaignElement> elements;
  while (select.Step()) {
    // Filled by position, so the select list must follow the field order of CampaignElement; all
    // five are strings, and a swap would compile unnoticed.
    elements.push_back({select.Text(0), select.Text(1), select.Text(2), select.Text(3), select.Text(4)});
  }
  return elements;
}

std::optional<Medium> ServicesStore::FindMedium(const std::string& name) {
  std::lock_guard lock(mutex_);
  Statement select(db_, "SELECT content_type, bytes FROM media WHERE name = ?1");
  select.Bind(1, name);
  // The name is the primary key, so a single step finds the only possible row.
  if (!select.Step()) return std::nullopt;
  return Medium{name, select.Text(0), select.Blob(1)};
}

void ServicesStore::AddStatusReport(const StatusReport& report) {
  std::lock_guard lock(mutex_);
  Statement insert(db_,
                   "INSERT INTO status_reports(received_at, app_id, device_id, camp_id, os, act, type, body) "
                   "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
  insert.Bind(1, report.receivedAt).Bind(2, report.appId).Bind(3, report.deviceId).Bind(4, report.campId);
  insert.Bind(5, std::int64_t{report.os})
      .Bind(6, std::int64_t{report.act})
      .Bind(7, std::int64_t{report.type});
  insert.Bind(8, report.body).Run();
}

std::vector<StatusReport> ServicesStore::StatusReports() {
  std::lock_guard lock(mutex_);
  Statement select(db_,
                   "SELECT received_at, app_id, device_id, camp_id, os, act, type, body FROM status_reports "
                   "ORDER BY id");
  std::vector<StatusReport> reports;
  while (select.Step()) {
    // Filled by position as well: the select list and the fields of StatusReport must keep the
    // same order.
    reports.push_back({select.Int(0), select.Text(1), select.Text(2), select.Text(3),
                       static_cast<int>(select.Int(4)), static_cast<int>(select.Int(5)),
                       static_cast<int>(select.Int(6)), select.Text(7)});
  }
  return reports;
}

// The id field of the event passed in is not read; the database assigns the number, and RETURNING
// hands it back from the same statement.
std::int64_t ServicesStore::AddPlayerEvent(const PlayerEvent& event) {
  std::lock_guard lock(mutex_);
  Statement insert(
      db_,
      "INSERT INTO player_events(received_at, path, name, value, app_id, device_id, version, os, "
      "device_name, facebook_id, firebase_id, iap_type, body) "
      "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13) RETURNING id");
  insert.Bind(1, event.receivedAt).Bind(2, event.path).Bind(3, event.name).Bind(4, event.value);
  insert.Bind(5, event.appId).Bind(6, event.deviceId).Bind(7, event.version).Bind(8, event.os);
  insert.Bind(9, event.deviceName).Bind(10, event.facebookId).Bind(11, event.firebaseId);
  insert.Bind(12, event.iapType).Bind(13, event.body);
  if (!insert.Step()) throw DatabaseError("event row not returned");
  const std::int64_t id = insert.Int(0);
  insert.Run();
  return id;
}

std::vector<PlayerEvent> ServicesStore::PlayerEvents(std::int64_t since) {
  std::lock_guard lock(mutex_);
  // The index on received_at can serve the filter, while ordering by id gives the order of
  // insertion even if the clock was set back between two events.
  Statement select(db_,
                   "SELECT id, received_at, path, name, value, app_id, device_id, version, os, device_name, "
                   "facebook_id, firebase_id, iap_type, body FROM player_events WHERE received_at >= ?1 "
                   "ORDER BY id");
  select.Bind(1, since);
  std::vector<PlayerEvent> events;
  while (select.Step()) {
    PlayerEvent event;
    event.id = select.Int(0);
    event.receivedAt = select.Int(1);
    event.path = select.Text(2);
    event.name = select.Text(3);
    event.value = select.Text(4);
    event.appId = select.Text(5);
    event.deviceId = select.Text(6);
    event.version = select.Text(7);
    event.os = select.Text(8);
    event.deviceName = select.Text(9);
    event.facebookId = select.Text(10);
    event.firebaseId = select.Text(11);
    event.iapType = select.Int(12);
    event.body = select.Text(13);
    events.push_back(std::move(event));
  }
  return events;
}

ServicesStats ServicesStore::Stats() {
  std::lock_guard lock(mutex_);
  ServicesStats stats;
  // Sorting by length first puts a name ending in 9 ahead of the same name ending in 10, which
  // plain text order would reverse.
  Statement levels(db_,
                   "SELECT name, value, COUNT(*) FROM player_events WHERE path = '/api/user/event' "
                   "GROUP BY name, value ORDER BY length(name), name, value");
  while (levels.Step()) stats.levels.push_back({levels.Text(0), levels.Text(1), levels.Int(2)});
  // A comparison yields 1 or 0 in SQLite, so each SUM counts matching rows: acts 1, 1 and 2 give 2
  // and 1. Only reports are read, so a removed campaign still appears and one without reports does
  // not.
  Statement campaigns(db_,
                      "SELECT camp_id, SUM(act = 1), SUM(act = 2) FROM status_reports GROUP BY camp_id "
                      "ORDER BY camp_id");
  while (campaigns.Step()) stats.campaigns.push_back({campaigns.Text(0), campaigns.Int(1), campaigns.Int(2)});
  return stats;
}

}  // namespace server
