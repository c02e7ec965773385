# The News and Databases tabs and the application info.
target_sources(vornalix_screens PRIVATE
)
