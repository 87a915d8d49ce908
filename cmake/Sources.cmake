# The game's libraries and programs. Each layer is one library; the arrows only point down:
# engine <- tween <- game scripts <- app.
